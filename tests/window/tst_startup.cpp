/*
 * Runs the program's start through RunMainWindow() while one built-in picture is replaced by
 * damaged bytes, and compares what the user would see with what the row expects. The damage goes
 * in through the override for stored bytes, which cleanup() takes out again. RunMainWindow()
 * blocks until the program ends, so a timer set going beforehand answers the message box or closes
 * the window from inside its event loop and records both in Seen.
 */
#include "Fonts.h"
#include "ResourceLookup.h"
#include "Startup.h"
#include "Untmath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string_view>

namespace {

// None lets the real bytes through, CutShort gives their first half and Missing gives no bytes at
// all.
enum class Fault
{
    None,
    CutShort,
    Missing,
};

// What the user saw while the program started: the message box, if any, and whether
// the main window came up.
struct Seen
{
    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool windowShown = false;
};

// Answers whatever shows first: takes down a message box with its OK button, or closes
// the main window, which ends the event loop.
void AnswerWhatShows(Seen& seen, QTimer& poll)
{
    // A message box runs an event loop of its own, in which the timer keeps firing. The timer is
    // left running here, so whatever shows after the box is answered too.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen.message = box->text();
        seen.icon = box->icon();
        box->button(QMessageBox::Ok)->click();
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmmath*>(widget) && widget->isVisible()) {
            seen.windowShown = true;
            widget->close();
            poll.stop();
        }
}

bool Same(std::string_view asked, const QString& name)
{
    // A string_view need not end in a zero, so its length is passed along.
    return QString::fromUtf8(asked.data(), qsizetype(asked.size()))
               .compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

// The program's start when the pictures built into it are damaged: one clear message,
// no window, a failing exit status and no crash.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void cleanup() { resources::SetStoredBytesOverride({}); }
    void damagedPictureStopsTheProgramWithAMessage_data();
    void damagedPictureStopsTheProgramWithAMessage();
};

void TestStartup::damagedPictureStopsTheProgramWithAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("exitCode");

    // Even the undamaged row names a picture, because the test reads its bytes before it starts.
    QTest::newRow("all pictures intact") << "BACKGROUND"
                                         << "JPEG" << Fault::None << 0;
    QTest::newRow("background JPEG cut short") << "BACKGROUND"
                                               << "JPEG" << Fault::CutShort << 1;
    QTest::newRow("background JPEG missing") << "BACKGROUND"
                                             << "JPEG" << Fault::Missing << 1;
    QTest::newRow("tick picture missing") << "yes"
                                          << "BITMAP" << Fault::Missing << 1;
    QTest::newRow("cross picture cut short") << "no"
                                             << "BITMAP" << Fault::CutShort << 1;
    QTest::newRow("light bulb missing") << "light"
                                        << "bmp" << Fault::Missing << 1;
}

void TestStartup::damagedPictureStopsTheProgramWithAMessage()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(Fault, fault);
    QFETCH(int, exitCode);

    // Read before the override is in place, so these are the real bytes.
    const resources::Bytes intact = resources::StoredBytes(name.toStdString(), type.toStdString());
    // Keeps the first half from being empty, which would make CutShort the same as Missing.
    QVERIFY(intact.size() > 100);
    // Captures by value, because the override stays set until cleanup(), when the locals of this
    // function are gone.
    resources::SetStoredBytesOverride(
        [=](std::string_view askedName,
            std::string_view askedType) -> std::optional<resources::Bytes> {
            if (fault == Fault::None || !Same(askedName, name) || !Same(askedType, type))
                return std::nullopt;
            // Empty bytes are still an answer, unlike nullopt above, which leaves the lookup to
            // the real picture.
            return fault == Fault::Missing ? resources::Bytes() : intact.first(intact.size() / 2);
        });

    Seen seen;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] { AnswerWhatShows(seen, poll); });
    poll.start(20);
    const int result = RunMainWindow();
    // With a damaged picture no main window shows, so AnswerWhatShows() has not stopped the timer.
    poll.stop();

    QCOMPARE(result, exitCode);
    QCOMPARE(seen.windowShown, fault == Fault::None);
    if (fault == Fault::None) {
        QCOMPARE(seen.message, QString());
    } else {
        QCOMPARE(seen.message,
                 QStringLiteral("程序自带的图片无法读取，程序不能运行。请重新安装本软件。"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
    }
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](const QWidget* w) { return w->isVisible(); }));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
