/*
 * Passes each notice to one replaceable function, at first a message box, which SetNotifier swaps
 * for another.
 */
#include "NoticeBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

QMessageBox::Icon BoxIcon(desktop::NoticeIcon icon)
{
    return icon == desktop::NoticeIcon::Warning ? QMessageBox::Warning : QMessageBox::Information;
}

void ShowMessageBox(const desktop::Notice& notice)
{
    QMessageBox box(BoxIcon(notice.icon), QString::fromStdString(notice.caption),
                    QString::fromStdString(notice.text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(desktop::NoticeButtonText));
    // Blocks until the box is closed, so ShowNotice returns only then.
    box.exec();
}

Notifier& CurrentNotifier()
{
    // Handed out by reference, so that SetNotifier can exchange it in place.
    static Notifier notifier = ShowMessageBox;
    return notifier;
}

} // namespace

void ShowNotice(const desktop::Notice& notice)
{
    CurrentNotifier()(notice);
}

Notifier SetNotifier(Notifier notifier)
{
    if (!notifier)
        notifier = ShowMessageBox;
    return std::exchange(CurrentNotifier(), std::move(notifier));
}
