/*
 * Runs a private session bus, an accessibility bus and Orca under a temporary home, and turns
 * Orca's debug log into a list of spoken lines. Start() has to come first, since Environment()
 * hands out the display and bus address that it stores. Mark(), SpokenSince() and WaitFor() all go
 * through ReadLog(), which appends what is new in the log to one growing list. A mark is an index
 * into that list, so it stays valid while more is spoken. The destructor stops the processes in
 * the reverse order of their start.
 */
#include "OrcaSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// With these limits Start() can take long before it gives up: three attempts of up to 300 s plus
// 60 s make 18 minutes, besides the wait for the bus and the time to stop Orca.
constexpr int startTimeoutMs = 60000;
constexpr int otherOrcaTimeoutMs = 300000;
constexpr int startAttempts = 3;

QString LogPath(const QTemporaryDir& home)
{
    return home.filePath("orca.log");
}

// The speech-dispatcher that Orca starts detaches itself; it leaves its process id here.
QString SpeechDispatcherPidFile(const QTemporaryDir& home)
{
    return home.filePath("run/speech-dispatcher/pid/speech-dispatcher.pid");
}

// Orca will not start beside another of the same user's (another test's): it says so and
// ends at once.
bool OtherOrcaRuns()
{
    QProcess pgrep;
    pgrep.start("pgrep", {"-u", QString::number(::getuid()), "-x", "orca"});
    // pgrep exits with 0 when it finds a match. If it cannot be run or takes over 10 s, the answer
    // is that no other Orca runs.
    return pgrep.waitForFinished(10000) && pgrep.exitCode() == 0;
}

} // namespace

OrcaSession::OrcaSession()
{
    // The address is read from standard output, so error messages must not mix with it; Start()
    // reports them separately.
    bus_.setProcessChannelMode(QProcess::SeparateChannels);
    accessibilityBus_.setProcessChannelMode(QProcess::MergedChannels);
    orca_.setProcessChannelMode(QProcess::MergedChannels);
}

OrcaSession::~OrcaSession()
{
    // Orca goes first, as it uses both buses. The speech-dispatcher has left Orca's process group,
    // so it is ended through its pid file, which must be read before home_ is deleted with the
    // members.
    StopGroup(orca_);
    QFile pidFile(SpeechDispatcherPidFile(home_));
    if (pidFile.open(QIODevice::ReadOnly))
        if (const int pid = pidFile.readAll().trimmed().toInt(); pid > 0)
            ::kill(pid, SIGTERM);
    StopGroup(accessibilityBus_);
    StopGroup(bus_);
}

// Each helper runs in a process group of its own (setsid), so that it ends with what it
// started: Orca with its pseudo-terminal, the accessibility bus with its registry.
void OrcaSession::StopGroup(QProcess& process)
{
    // A process that is not running has the id 0, and signalling group 0 would hit the test's own
    // process group.
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(process.processId()), SIGTERM);
    // Five seconds to end in good order, then the whole group is killed.
    if (!process.waitForFinished(5000)) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(2000);
    }
}

QString OrcaSession::MissingTools()
{
    QStringList missing;
    for (const char* tool :
         {"orca", "speech-dispatcher", "espeak-ng", "dbus-daemon", "script", "setsid", "xdotool"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    // The launcher is started by its full path, not through PATH, so it is looked for there.
    if (!QFile::exists("/usr/libexec/at-spi-bus-launcher"))
        missing << "at-spi-bus-launcher";
    return missing.join(", ");
}

QProcessEnvironment OrcaSession::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home_.path());
    env.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
    env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    env.insert("XDG_DATA_HOME", home_.filePath("data"));
    env.insert("XDG_CACHE_HOME", home_.filePath("cache"));
    env.insert("DISPLAY", display_);
    env.insert("LANG", "zh_CN.UTF-8");
    env.insert("LC_ALL", "zh_CN.UTF-8");
    // Both would point at the desktop the test was started from: its display credentials and its
    // accessibility bus.
    env.remove("XAUTHORITY");
    env.remove("AT_SPI_BUS_ADDRESS");
    // Empty until Start() has read the address, so a program that is to be read needs an
    // environment taken after that.
    env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    // No sound device is needed: no sound server is started, nor looked for elsewhere.
    env.insert("PULSE_SERVER", home_.filePath("run/no-sound-server"));
    env.insert("PULSE_CLIENTCONFIG", home_.filePath("pulse-client.conf"));
    return env;
}

bool OrcaSession::Start(const QString& display, QString& why)
{
    // Must be set before the first call of Environment(), which copies it into DISPLAY.
    display_ = display;
    QDir home(home_.path());
    home.mkpath("run");
    // A runtime directory must be accessible to its owner alone.
    QFile::setPermissions(home_.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile config(home_.filePath("pulse-client.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0) {
        why = "cannot write the sound client's settings";
        return false;
    }
    config.close();

    bus_.setProcessEnvironment(Environment());
    // setsid makes the started process the leader of a new group, so its process id is also the
    // group id that StopGroup() signals.
    bus_.start("setsid", {"dbus-daemon", "--session", "--nofork", "--print-address=1"});
    // Waits for a whole line, so that the address is not read half written.
    if (!QTest::qWaitFor([this] { return bus_.canReadLine(); }, startTimeoutMs)) {
        why = "dbus-daemon did not start: " + QString::fromLocal8Bit(bus_.readAllStandardError());
        return false;
    }
    busAddress_ = QString::fromLatin1(bus_.readLine()).trimmed();

    // The environment is built again, as it now holds the bus address.
    accessibilityBus_.setProcessEnvironment(Environment());
    accessibilityBus_.start("setsid", {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"});
    // Orca on a pseudo-terminal, so that its debug log comes line by line.
    orca_.setProcessEnvironment(Environment());
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        (void)QTest::qWaitFor([] { return !OtherOrcaRuns(); }, otherOrcaTimeoutMs);
        // script writes its log anew.
        logRead_ = 0;
        // The tail of the previous attempt's log must not be joined to the start of the new one.
        partial_.clear();
        // Orca writes its debug log to the terminal that script provides, and script copies it to
        // the log file, flushing after each write.
        orca_.start("setsid", {"script", "-qfec", "orca --debug-file=/dev/tty", LogPath(home_)});
        const auto spoke = [this] { return !SpokenSince(0).isEmpty(); };
        (void)QTest::qWaitFor([&] { return spoke() || orca_.state() == QProcess::NotRunning; },
                              startTimeoutMs);
        if (spoke())
            return true;
        why = "Orca did not speak: " + QString::fromLocal8Bit(orca_.readAll().right(2000));
        StopGroup(orca_);
    }
    return false;
}

void OrcaSession::ReadLog()
{
    QFile log(LogPath(home_));
    // The log may not exist yet; the position is kept, so the next call tries again from there.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(logRead_))
        return;
    // Kept as bytes until a line is complete, because a read can end in the middle of a UTF-8
    // character.
    partial_ += log.readAll();
    logRead_ = log.pos();
    // The greedy group runs to the last quote before a brace, so an apostrophe in the speech
    // survives: 'it's on' { gives it's on.
    static const QRegularExpression speech("SPEECH OUTPUT: '(.*)'\\s*\\{");
    qsizetype end;
    while ((end = partial_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(partial_.left(end));
        partial_.remove(0, end + 1);
        const QRegularExpressionMatch match = speech.match(line);
        if (match.hasMatch())
            spoken_ << match.captured(1).trimmed();
    }
}

qsizetype OrcaSession::Mark()
{
    // Reading first puts everything already logged before the mark.
    ReadLog();
    return spoken_.size();
}

QStringList OrcaSession::SpokenSince(qsizetype mark)
{
    ReadLog();
    return spoken_.mid(mark);
}

QString OrcaSession::WaitFor(qsizetype mark, const QString& pattern, int timeoutMs)
{
    const QRegularExpression wanted(pattern);
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            // Each poll looks through all lines since the mark, so a line spoken between Mark()
            // and this call is found too.
            for (const QString& line : SpokenSince(mark))
                if (wanted.match(line).hasMatch()) {
                    found = line;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}
