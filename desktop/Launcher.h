#pragma once

#include <QString>

namespace desktop {

enum class LauncherResult
{
    Created,
    Exists,
    NoDesktopFolder,
    NotWritable,
    WriteFailed,
};

// Writes a launcher named `name` for exePath into desktopDir, never replacing
// anything already there and leaving nothing behind when it fails.
LauncherResult WriteLauncher(const QString& desktopDir, const QString& name,
                             const QString& exePath);

// The icon theme name of the program when it runs from an installed place (its icon
// sits in the hicolor theme beside its bin/ folder); empty when it runs from a build.
QString InstalledIconName(const QString& exePath);

} // namespace desktop
