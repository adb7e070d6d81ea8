/*
 * Checks the real message box that ShowNotice puts up, and the notifier that can take its place.
 * ShowNotice does not return while its box is open, so ShowAndPress queues a timer first; it fires
 * inside the box's own event loop, copies what the box shows into a Seen and clicks the button,
 * which lets the call return.
 */
#include "NoticeBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// What the message box looked like when it came up.
struct Seen
{
    // These defaults remain if no message box came up, so the comparisons in the tests then fail.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QStringList buttons;
    QWidget* parent = nullptr;
};

// Shows the notice and, once its box is up, notes it and presses its one button.
Seen ShowAndPress(const desktop::Notice& notice)
{
    Seen seen;
    // Must be queued before ShowNotice is called, as nothing after that call runs until the box
    // has closed.
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            // Something else came up: close it so the test fails instead of waiting.
            if (modal)
                modal->close();
            return;
        }
        // Everything is copied before the click below closes the box.
        seen = {box->icon(), box->windowTitle(), box->text(), {}, box->parentWidget()};
        for (QAbstractButton* button : box->buttons())
            seen.buttons += button->text();
        box->buttons().first()->click();
    });
    ShowNotice(notice);
    return seen;
}

} // namespace

class TestNoticeBox : public QObject
{
    Q_OBJECT
private slots:
    void showsAMessageBoxOverTheActiveWindow_data();
    void showsAMessageBoxOverTheActiveWindow();
    void notifierStandsInUntilRemoved();
};

void TestNoticeBox::showsAMessageBoxOverTheActiveWindow_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("boxIcon");
    QTest::newRow("information") << int(desktop::NoticeIcon::Information)
                                 << int(QMessageBox::Information);
    QTest::newRow("warning") << int(desktop::NoticeIcon::Warning) << int(QMessageBox::Warning);
}

void TestNoticeBox::showsAMessageBoxOverTheActiveWindow()
{
    QFETCH(int, icon);
    QFETCH(int, boxIcon);
    QWidget window;
    window.show();
    window.activateWindow();
    // The box is expected to take the active window as its parent, so the window has to be active
    // before the notice is shown.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const Seen seen = ShowAndPress({"提示", "快捷方式己建立", desktop::NoticeIcon(icon)});

    QCOMPARE(int(seen.icon), boxIcon);
    QCOMPARE(seen.caption, QStringLiteral("提示"));
    QCOMPARE(seen.text, QStringLiteral("快捷方式己建立"));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(seen.parent, &window);
}

void TestNoticeBox::notifierStandsInUntilRemoved()
{
    QStringList recorded;
    // The recorder refers to a local list, so the previous notifier has to be put back before this
    // test ends.
    const Notifier previous =
        SetNotifier([&](const desktop::Notice& n) { recorded += QString::fromStdString(n.text); });
    ShowNotice({"提示", "快捷方式己建立", desktop::NoticeIcon::Information});
    QCOMPARE(recorded, QStringList{QStringLiteral("快捷方式己建立")});

    SetNotifier(previous);
    const Seen seen = ShowAndPress({"提示", "写入失败", desktop::NoticeIcon::Warning});
    QCOMPARE(seen.text, QStringLiteral("写入失败"));
    // Still 1: the second notice went to a real box and not to the recorder.
    QCOMPARE(recorded.size(), 1);
}

QTEST_MAIN(TestNoticeBox)
#include "tst_noticebox.moc"
