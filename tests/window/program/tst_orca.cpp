#include "OrcaSession.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The real program read by the real screen reader, Orca, keyboard only, as a blind child
// hears it: the question when it is asked, again on entering the answers, the outcome of
// every pick, the operations' group, Orca's own keys, and the menu. Each step waits for
// what Orca speaks, so a slow machine only makes it slower. The transcript (key → speech)
// is kept in the build folder.
namespace {

const QString title = QStringLiteral("少儿数学软件-Mavrin软件工作室");
constexpr int startTimeoutMs = 60000;
constexpr int stepTimeoutMs = 30000;
const QString question =
    QStringLiteral("(\\d+) 加 (\\d+) 等于几？上面 \\1 个灯泡，下面 \\2 个灯泡。");

} // namespace

class TestOrca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void questionAnswersAndMenuAreSpoken();

private:
    QString Press(const QString& key, const QString& pattern);
    bool SpokenSinceLastKey(const QString& pattern);
    void NoteLastKey();

    std::unique_ptr<VirtualDesktop> desktop_;
    std::unique_ptr<OrcaSession> orca_;
    QProcess program_;
    QStringList transcript_;
    QString lastKey_;
    qsizetype lastMark_ = 0;
    qsizetype firstMark_ = 0;
};

void TestOrca::initTestCase()
{
    if (const QString missing = VirtualDesktop::MissingTools() + OrcaSession::MissingTools();
        !missing.isEmpty())
        QFAIL(qPrintable("missing: " + missing + " (scripts/bootstrap installs them)"));
    desktop_ = std::make_unique<VirtualDesktop>();
    QString why;
    QVERIFY2(desktop_->Start(why), qPrintable(why));
    orca_ = std::make_unique<OrcaSession>();
    QVERIFY2(orca_->Start(desktop_->Display(), why), qPrintable(why));

    QProcessEnvironment env = orca_->Environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    const qsizetype mark = orca_->Mark();
    program_.start(TOLVI_PROGRAM, {});
    QString window;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return desktop_->Run("xdotool", {"search", "--name", title}, &window) &&
                            !window.trimmed().isEmpty();
                 },
                 startTimeoutMs),
             "the window did not appear");
    window = window.split('\n').first().trimmed();
    QVERIFY(desktop_->Run("xdotool", {"windowactivate", "--sync", window}));
    // The focus starts on the checked operation.
    QVERIFY2(!orca_->WaitFor(mark, "^加\\(\\+\\)$", startTimeoutMs).isEmpty(),
             qPrintable(orca_->SpokenSince(mark).join(" | ")));
    firstMark_ = lastMark_ = orca_->Mark();
}

void TestOrca::cleanupTestCase()
{
    NoteLastKey();
    const QString path = QStringLiteral(TOLVI_TRANSCRIPT);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        file.write(transcript_.join('\n').toUtf8() + '\n');
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(5000);
    }
    orca_.reset();
    desktop_.reset();
}

void TestOrca::NoteLastKey()
{
    if (!lastKey_.isEmpty())
        transcript_ << lastKey_ + " → " + orca_->SpokenSince(lastMark_).join(" | ");
}

// Presses `key` and returns the first line Orca speaks after it that matches `pattern`,
// or an empty string when none comes within the step's time.
QString TestOrca::Press(const QString& key, const QString& pattern)
{
    NoteLastKey();
    lastKey_ = key;
    lastMark_ = orca_->Mark();
    if (!desktop_->Run("xdotool", {"key", key}))
        return {};
    return orca_->WaitFor(lastMark_, pattern, stepTimeoutMs);
}

bool TestOrca::SpokenSinceLastKey(const QString& pattern)
{
    const QRegularExpression wanted(pattern);
    const QStringList lines = orca_->SpokenSince(lastMark_);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return wanted.match(line).hasMatch(); });
}

void TestOrca::questionAnswersAndMenuAreSpoken()
{
    // Enter asks, wherever the focus is, and the question is spoken.
    const QRegularExpressionMatch asked =
        QRegularExpression("^通知 " + question + "$").match(Press("Return", "等于几"));
    QVERIFY2(asked.hasMatch(), qPrintable(orca_->SpokenSince(lastMark_).join(" | ")));
    const int right = asked.captured(1).toInt() + asked.captured(2).toInt();

    // Orca's own keys reach Orca and ask nothing: Where Am I, and the Orca key with T.
    QVERIFY(!Press("KP_Enter", "^加\\(\\+\\)").isEmpty());
    QVERIFY(!Press("Insert+t", "\\d+时\\d+分").isEmpty());
    QVERIFY(!Press("Tab", "^运算范围").isEmpty());

    // Entering the answers: the question again, with the six choices.
    const QString entered = Press("Tab", "选项：");
    const QRegularExpressionMatch listed =
        QRegularExpression("^" + question + "选项：((\\d+、){5}\\d+)。$").match(entered);
    QVERIFY2(listed.hasMatch(), qPrintable(entered));
    QCOMPARE(listed.captured(1).toInt() + listed.captured(2).toInt(), right);
    QVERIFY(SpokenSinceLastKey("^得数 面板"));
    const QStringList choices = listed.captured(3).split("、");

    // Every pick is spoken with its outcome: Space on the first answer, then the arrows,
    // until a right and a wrong pick have been heard.
    bool heardRight = false;
    bool heardWrong = false;
    for (int i = 0; i < choices.size() && !(heardRight && heardWrong); ++i) {
        const bool isRight = choices[i].toInt() == right;
        const QString outcome = choices[i] + (isRight ? "，对！" : "，错。");
        QCOMPARE(Press(i == 0 ? "space" : "Down", "^通知 \\d+，"), "通知 " + outcome);
        (isRight ? heardRight : heardWrong) = true;
    }
    QVERIFY(heardRight && heardWrong);

    // Tab goes round to the operations, whose group is named.
    QVERIFY(!Press("Tab", "^运算方式 面板").isEmpty());

    // The menu: the Menu key on the operations, Shift+F10 on the answers.
    QVERIFY(!Press("Menu", "^永在最前 复选框 未勾选").isEmpty());
    QVERIFY(SpokenSinceLastKey("^通知 菜单"));
    QVERIFY(!Press("Down", "^桌面快捷").isEmpty());
    QVERIFY(!Press("Escape", "^加\\(\\+\\)").isEmpty());
    QVERIFY(!Press("Tab", "^运算范围").isEmpty());
    QVERIFY(!Press("Tab", "选项：").isEmpty());
    QVERIFY(!Press("shift+F10", "^永在最前 复选框 未勾选").isEmpty());
    QVERIFY(!Press("Escape", "选项：").isEmpty());

    // Enter on the answers asks the next question, and it is spoken.
    QVERIFY(!Press("Return", "^通知 " + question + "$").isEmpty());

    // Two questions asked, by the two Enters: Orca's own keys asked none.
    const QStringList all = orca_->SpokenSince(firstMark_);
    QCOMPARE(all.filter(QRegularExpression("^通知 .*等于几")).size(), 2);
    QVERIFY2(all.filter("&").isEmpty(), "a menu item is read with its mnemonic mark");
}

QTEST_MAIN(TestOrca)
#include "tst_orca.moc"
