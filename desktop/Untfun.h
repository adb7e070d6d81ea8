#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace desktop {

// What the user is told, shown as a message box with an OK button.
struct Notice
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
};

using Notifier = std::function<void(const Notice&)>;

// Replaces how notices are shown (tests record them instead); an empty notifier
// restores the real message box. Returns the one it replaces.
Notifier SetNotifier(Notifier notifier);

// The text of a freedesktop launcher that starts exePath in its own folder (through
// /bin/sh when the path has a %). No Icon line when iconName is empty.
QString DesktopEntryText(const QString& name, const QString& exePath, const QString& iconName = {});

// One Exec argument, quoted where needed and with % doubled, before the string
// escape of the desktop file is applied.
QString QuoteExecArgument(const QString& path);

// Puts a launcher of the running program named `name` on the user's desktop and
// says how it went. Says nothing when the program's file is gone.
void CreateDesktopShortcut(const QString& name);

// The same for a given program file and desktop folder.
void CreateDesktopShortcut(const QString& name, const QString& exePath, const QString& desktopDir);

} // namespace desktop
