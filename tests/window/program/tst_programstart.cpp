/*
 * Runs the built program as a child process and checks how it starts. Each data row gives the
 * arguments, an optional QT_QPA_PLATFORM value and the expected outcome. The single test body
 * builds a small environment, starts the program, and then either waits for its paint report and
 * terminates it, or waits for it to fail and checks its exit and both output streams.
 */
#include "NoSoundServer.h"

#include <QProcess>
#include <QTest>

#include <sys/resource.h>

// How the real program starts from a bare command line: with nothing that names a display
// it says so in one line; once the user names a platform, Qt decides.
namespace {

// Compared with the whole of standard error, so the newline counts and an extra warning would fail
// the row.
const QByteArray noDisplayLine =
    "tolvi-math: no display found (DISPLAY is not set); start it from a desktop session.\n";
constexpr int timeoutMs = 15000;

enum class Outcome
{
    NoDisplayLine,
    WindowPainted,
    QtRefuses,
};

} // namespace

// Lets QTest hold an Outcome in its data table; the macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Outcome)

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void startFromCommandLine_data();
    void startFromCommandLine();

private:
    NoSoundServer noServer_;
};

void TestProgramStart::startFromCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("qpaPlatform");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("clean environment") << QStringList() << QString() << Outcome::NoDisplayLine;
    QTest::newRow("-platform without its value")
        << QStringList{"-platform"} << QString() << Outcome::NoDisplayLine;
    QTest::newRow("-platform offscreen")
        << QStringList{"-platform", "offscreen"} << QString() << Outcome::WindowPainted;
    QTest::newRow("--platform offscreen")
        << QStringList{"--platform", "offscreen"} << QString() << Outcome::WindowPainted;
    QTest::newRow("QT_QPA_PLATFORM=offscreen")
        << QStringList() << QStringLiteral("offscreen") << Outcome::WindowPainted;
    // Naming xcb counts as a choice of platform, so the refusal has to come from Qt, with xcb in
    // its message.
    QTest::newRow("-platform xcb without DISPLAY")
        << QStringList{"-platform", "xcb"} << QString() << Outcome::QtRefuses;
}

void TestProgramStart::startFromCommandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, qpaPlatform);
    QFETCH(Outcome, outcome);

    // Nothing of the test's own environment but what the sanitized build needs.
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    // Starts empty, so a DISPLAY or QT_QPA_PLATFORM set where the test runs is not copied to the
    // program.
    QProcessEnvironment env;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (own.contains(name))
            env.insert(name, own.value(name));
    noServer_.AddTo(env);
    env.insert("LANG", "C.UTF-8");
    env.insert("TOLVI_BENCH_REPORT_PAINT", "1");
    if (!qpaPlatform.isEmpty())
        env.insert("QT_QPA_PLATFORM", qpaPlatform);
    QProcess program;
    program.setProcessEnvironment(env);
    // Qt aborts when it cannot start; no core file for that.
    program.setChildProcessModifier([] {
        // Runs in the child before the program is loaded, so the test process keeps its own limit.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    program.start(TOLVI_PROGRAM, args);
    QVERIFY(program.waitForStarted());

    if (outcome == Outcome::WindowPainted) {
        QByteArray out;
        const bool painted = QTest::qWaitFor(
            [&] {
                // Output is gathered across reads because one read may end in the middle of a
                // line.
                out += program.readAllStandardOutput();
                // The start-up phases come first, one line each.
                const bool reported = out.startsWith("painted ") || out.contains("\npainted ");
                // An early exit also ends the wait, so a failed start need not use up the 15
                // seconds; the state check below tells it from a paint report.
                return reported || program.state() == QProcess::NotRunning;
            },
            timeoutMs);
        QVERIFY2(painted && program.state() == QProcess::Running,
                 program.readAllStandardError().constData());
        program.terminate();
        QVERIFY(program.waitForFinished(timeoutMs));
        return;
    }
    QVERIFY(program.waitForFinished(timeoutMs));
    const QByteArray err = program.readAllStandardError();
    // An abort by Qt is not a normal exit, so either that or a non-zero exit code counts as
    // failing to start.
    QVERIFY(program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    if (outcome == Outcome::NoDisplayLine)
        QCOMPARE(err, noDisplayLine);
    else
        QVERIFY2(!err.contains(noDisplayLine) && err.contains("xcb"), err.constData());
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
