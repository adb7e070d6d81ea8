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

} // namespace desktop
