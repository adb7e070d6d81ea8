#include "Untfun.h"
#include "Launcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace desktop {
namespace {

void ShowMessageBox(const Notice& notice)
{
    QMessageBox box(notice.icon, notice.caption, notice.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

Notifier& CurrentNotifier()
{
    static Notifier notifier = ShowMessageBox;
    return notifier;
}

Notice NoticeFor(LauncherResult result)
{
    const QString caption = QStringLiteral("提示");
    switch (result) {
    case LauncherResult::Created:
        return {caption, QStringLiteral("快捷方式己建立"), QMessageBox::Information};
    case LauncherResult::Exists:
        return {caption, QStringLiteral("快捷方式己存在,不能重复建立"), QMessageBox::Warning};
    case LauncherResult::NoDesktopFolder:
        return {caption, QStringLiteral("无法在桌面建立快捷方式：找不到桌面文件夹。"),
                QMessageBox::Warning};
    case LauncherResult::NotWritable:
        return {caption, QStringLiteral("无法在桌面建立快捷方式：桌面文件夹不能写入。"),
                QMessageBox::Warning};
    case LauncherResult::WriteFailed:
        break;
    }
    return {caption, QStringLiteral("无法在桌面建立快捷方式：写入失败。"), QMessageBox::Warning};
}

} // namespace

Notifier SetNotifier(Notifier notifier)
{
    if (!notifier)
        notifier = ShowMessageBox;
    return std::exchange(CurrentNotifier(), std::move(notifier));
}

void CreateDesktopShortcut(const QString& name)
{
    CreateDesktopShortcut(name, QCoreApplication::applicationFilePath(),
                          QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

void CreateDesktopShortcut(const QString& name, const QString& exePath, const QString& desktopDir)
{
    // Qt gives an empty path, or the old one, once the program's file has been deleted.
    if (!QFileInfo(exePath).isFile())
        return;
    CurrentNotifier()(NoticeFor(WriteLauncher(desktopDir, name, exePath)));
}

} // namespace desktop
