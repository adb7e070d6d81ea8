#include "SoundServer.h"
#include "SoundSpans.h"
#include "VirtualDesktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Drives the real program from outside, as a child would: a private X server and window
// manager, a private sound server that records what the program plays, mouse clicks
// and screenshots.
namespace {

const QString title = QStringLiteral("少儿数学软件-Mavrin软件工作室");
const QSize clientSize(546, 362);

// Places in the window's client area. The question panel starts at (0, 41) with its
// pictures one pixel in; the strip's first mark stands one mark pitch (34) from its left.
const QRect markStrip(1, 42, 405, 65);
const QRect firstMark(1 + 34, 42, 26, 32);
const QPoint firstMarkCentre(1 + 34 + 13, 42 + 16);
const QRect answerLabel(280, 137, 68, 67);
const QRect feedbackBox(344, 201, 89, 81);
const QPoint newQuestionButton(500, 340);
constexpr int choiceCount = 6;

QPoint Choice(int i)
{
    return {460, 42 + 1 + 18 + 41 * i + 20};
}

constexpr int pickIntervalMs = 1300;
constexpr int soundToleranceMs = 60;
constexpr int startTimeoutMs = 10000;
constexpr int exitTimeoutMs = 5000;

bool IsBulbYellow(QRgb pixel)
{
    return qRed(pixel) > 240 && std::abs(qGreen(pixel) - 222) < 16 && qBlue(pixel) < 90;
}

bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 64;
}

bool IsPureRed(QRgb pixel)
{
    return (pixel & RGB_MASK) == 0xff0000;
}

int Count(const QImage& image, const QRect& area, bool (*wanted)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    return count;
}

int Differences(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// Which pixels of an area are pure red: the shape of a tick or a cross.
QImage RedMask(const QImage& image, const QRect& area)
{
    QImage mask(area.size(), QImage::Format_Mono);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            mask.setPixel(x, y, IsPureRed(image.pixel(area.topLeft() + QPoint(x, y))) ? 1 : 0);
    return mask;
}

double Ms(qsizetype samples)
{
    return samples * 1000.0 / Recording::rate;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowIsShownWithItsSizeAndTitle();
    void windowClassIsTheOneItsMenuEntryNames();
    void startsWithoutMarksOrFeedback();
    void newQuestionShowsMarksAndHidesTheAnswer();
    void everyPickShowsAMarkAndPlaysItsSound();
    void closingTheWindowEndsTheProgram();

private:
    bool StartProgram(QString& why);
    bool Click(QPoint client);
    // The client area once it shows the answer changed from `before` (or any answer when
    // `before` is null) and has stopped changing; the whole screen is saved as `name`.
    QImage Screen(const QString& name, const QImage& before = {});
    QString ProgramOutput();

    SoundServer sound_;
    std::unique_ptr<Recording> recording_;
    VirtualDesktop desktop_;
    QProcess program_;
    QString window_;
    WindowPlace place_;
    QImage started_;
    QImage question_;
};

void TestProgram::initTestCase()
{
    const QString missing = VirtualDesktop::MissingTools();
    if (!missing.isEmpty())
        QSKIP(qPrintable("not installed: " + missing));
    bool missingTools = false;
    QString why = StartRecorded(sound_, recording_, missingTools);
    if (missingTools)
        QSKIP(qPrintable(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY2(desktop_.Start(why), qPrintable(why));
    QVERIFY2(StartProgram(why), qPrintable(why));
}

bool TestProgram::StartProgram(QString& why)
{
    return desktop_.StartShown(program_, TOLVI_PROGRAM, sound_.ClientEnvironment(), window_, place_,
                               why, startTimeoutMs);
}

void TestProgram::cleanupTestCase()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(2000);
    }
}

QString TestProgram::ProgramOutput()
{
    return QString::fromLocal8Bit(program_.readAll());
}

bool TestProgram::Click(QPoint client)
{
    return desktop_.Run("xdotool", {"mousemove", "--window", window_, QString::number(client.x()),
                                    QString::number(client.y()), "click", "1"});
}

QImage TestProgram::Screen(const QString& name, const QImage& before)
{
    const auto ready = [&](const QImage& client) {
        if (client.size() != clientSize)
            return false;
        return before.isNull() ? Count(client, answerLabel, IsDark) > 50
                               : Differences(before, client, answerLabel) > 50;
    };
    return desktop_.SteadyScreenshot(QStringLiteral(TOLVI_SCREENS_DIR "/%1.png").arg(name),
                                     place_.client, ready);
}

void TestProgram::windowIsShownWithItsSizeAndTitle()
{
    QVERIFY(place_.viewable);
    QCOMPARE(place_.client.size(), clientSize);
    QString name;
    QVERIFY(desktop_.Run("xdotool", {"getwindowname", window_}, &name));
    QCOMPARE(name.chopped(1), title);
}

// Docks and task bars match the window to its installed menu entry by the X11 class that
// the entry's StartupWMClass names.
void TestProgram::windowClassIsTheOneItsMenuEntryNames()
{
    QFile entry(TOLVI_DESKTOP_ENTRY);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QString wmClass;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
        if (line.startsWith("StartupWMClass="))
            wmClass = line.section('=', 1);
    QVERIFY(!wmClass.isEmpty());
    QString found;
    QVERIFY(desktop_.Run("xdotool", {"search", "--onlyvisible", "--class", "^" + wmClass + "$"},
                         &found));
    QCOMPARE(found.split('\n', Qt::SkipEmptyParts), QStringList{window_});
}

void TestProgram::startsWithoutMarksOrFeedback()
{
    started_ = Screen("1-started");
    QCOMPARE(started_.size(), clientSize);
    QCOMPARE(Count(started_, markStrip, IsBulbYellow), 0);
    QCOMPARE(Count(started_, feedbackBox, IsPureRed), 0);
    QVERIFY(Count(started_, answerLabel, IsDark) > 50);
}

void TestProgram::newQuestionShowsMarksAndHidesTheAnswer()
{
    QVERIFY(Click(newQuestionButton));
    question_ = Screen("2-question", started_);
    QCOMPARE(question_.size(), clientSize);
    QVERIFY2(IsBulbYellow(question_.pixel(firstMarkCentre)),
             qPrintable(QString::number(question_.pixel(firstMarkCentre), 16)));
    QVERIFY(Count(question_, firstMark, IsBulbYellow) > 100);
    QCOMPARE(Count(question_, feedbackBox, IsPureRed), 0);
    QVERIFY(Differences(started_, question_, answerLabel) > 50);
}

// Each of the six choices is picked in turn, as a child trying them all would. Exactly
// one is right: it alone shows the tick and plays the right sound.
void TestProgram::everyPickShowsAMarkAndPlaysItsSound()
{
    const auto rightMs = soundspans::AudibleMs(TOLVI_ASSETS_DIR "/right.wav");
    const auto wrongMs = soundspans::AudibleMs(TOLVI_ASSETS_DIR "/wrong.wav");
    QVERIFY(rightMs && wrongMs);
    QVERIFY2(std::abs(*rightMs - *wrongMs) > 2 * soundToleranceMs,
             "the two sounds are too alike in length to tell apart");

    recording_->Restart();
    QVector<qsizetype> clickedAt;
    QVector<QImage> marks;
    QImage screen = question_;
    for (int i = 0; i < choiceCount; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(1);
        clickedAt << recording_->Samples().size();
        QVERIFY(Click(Choice(i)));
        screen = Screen(QString("3-pick-%1").arg(i + 1), screen);
        QCOMPARE(screen.size(), clientSize);
        const int red = Count(screen, feedbackBox, IsPureRed);
        QVERIFY2(red > 300, qPrintable(QString("pick %1: %2 red pixels").arg(i + 1).arg(red)));
        marks << RedMask(screen, feedbackBox);
        QTest::qWait(int(std::max<qint64>(0, pickIntervalMs - clock.elapsed())));
    }
    QVERIFY(recording_->WaitForSoundThenQuiet(300, 3000));
    clickedAt << recording_->Samples().size();

    const QVector<soundspans::Span> sounds =
        soundspans::Split(recording_->Samples(), Recording::rate);
    int rightPick = -1;
    for (int i = 0; i < choiceCount; ++i) {
        QVector<double> heard;
        for (const soundspans::Span& s : sounds)
            if (s.first >= clickedAt[i] && s.first < clickedAt[i + 1])
                heard << Ms(s.end - s.first);
        for (double ms : heard)
            qInfo("pick %d: heard %.1f ms (right %.1f, wrong %.1f)", i + 1, ms, *rightMs, *wrongMs);
        QVERIFY2(heard.size() == 1,
                 qPrintable(QString("pick %1: %2 sounds").arg(i + 1).arg(heard.size())));
        const bool right = std::abs(heard[0] - *rightMs) <= soundToleranceMs;
        const bool wrong = std::abs(heard[0] - *wrongMs) <= soundToleranceMs;
        QVERIFY2(right || wrong,
                 qPrintable(QString("pick %1: a sound of %2 ms").arg(i + 1).arg(heard[0])));
        if (right) {
            QVERIFY2(rightPick < 0, "more than one pick was right");
            rightPick = i;
        }
    }
    QVERIFY2(rightPick >= 0, "no pick was right");

    // The right pick's mark (the tick) differs from all others, which are the same cross.
    const QImage cross = marks[rightPick == 0 ? 1 : 0];
    for (int i = 0; i < choiceCount; ++i)
        QVERIFY2((marks[i] == cross) == (i != rightPick),
                 qPrintable(QString("pick %1 shows the wrong mark").arg(i + 1)));
}

void TestProgram::closingTheWindowEndsTheProgram()
{
    // openbox asks the window politely to close (WM_DELETE_WINDOW), as its close button
    // does.
    QVERIFY(desktop_.RequestClose(window_));
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(program_.waitForFinished(exitTimeoutMs),
             qPrintable("the program did not end: " + ProgramOutput()));
    qInfo("the program ended %lld ms after the window was closed", clock.elapsed());
    const QString output = ProgramOutput();
    QVERIFY2(program_.exitStatus() == QProcess::NormalExit, qPrintable(output));
    QVERIFY2(program_.exitCode() == 0, qPrintable(output));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
