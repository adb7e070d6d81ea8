#include "SoundServer.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

namespace {

constexpr int startTimeoutMs = 5000;
constexpr qint16 loudness = 1000;

} // namespace

bool IsLoud(qint16 sample)
{
    return sample > loudness || sample < -loudness;
}

SoundServer::SoundServer()
{
    server_.setProcessChannelMode(QProcess::MergedChannels);
}

SoundServer::~SoundServer()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(2000);
    }
}

void SoundServer::Stop()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(startTimeoutMs)) {
            server_.kill();
            server_.waitForFinished(startTimeoutMs);
        }
    }
    // A socket left behind would pass for a running server in Start.
    QFile::remove(dir_.filePath("native"));
}

QString SoundServer::Address() const
{
    return "unix:" + dir_.filePath("native");
}

QProcessEnvironment SoundServer::ClientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keep the server and its clients away from the user's own session and files.
    env.insert("HOME", dir_.path());
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("PULSE_RUNTIME_PATH", dir_.filePath("pulse"));
    env.insert("PULSE_STATE_PATH", dir_.filePath("state"));
    env.insert("PULSE_COOKIE", dir_.filePath("cookie"));
    env.insert("PULSE_SERVER", Address());
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

void SoundServer::UseFromThisProcess() const
{
    const QProcessEnvironment env = ClientEnvironment();
    for (const char* name :
         {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_COOKIE", "PULSE_SERVER"})
        qputenv(name, env.value(name).toLocal8Bit());
}

bool SoundServer::Start(QString& why)
{
    const QString program = QStandardPaths::findExecutable("pulseaudio");
    if (program.isEmpty() || QStandardPaths::findExecutable("parec").isEmpty()) {
        why = "pulseaudio or parec is not installed";
        return false;
    }
    server_.setProcessEnvironment(ClientEnvironment());
    // -n: no default modules, so nothing probes real devices or D-Bus; as root the
    // server runs in per-user mode after a warning. Without rewinds the monitor shows
    // exactly what a listener hears: a rewound sink re-renders the start of a new
    // sound for the device but the monitor has already sent that stretch as silence.
    server_.start(
        program,
        {"-n", "--daemonize=no", "--system=false", "--use-pid-file=no", "--exit-idle-time=-1",
         "--disallow-exit", "--disallow-module-loading", "--log-target=stderr", "--log-level=error",
         "-L", "module-null-sink sink_name=null norewinds=1", "-L",
         "module-native-protocol-unix auth-anonymous=1 socket=" + dir_.filePath("native")});
    const QString socket = dir_.filePath("native");
    if (!QTest::qWaitFor([&] { return QFile::exists(socket) || !server_.state(); },
                         startTimeoutMs) ||
        !QFile::exists(socket)) {
        why = "pulseaudio did not start: " + QString::fromLocal8Bit(server_.readAll());
        return false;
    }
    return true;
}

Recording::Recording(const SoundServer& server)
{
    parec_.setProcessEnvironment(server.ClientEnvironment());
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, &parec_,
                     [this] { ReadAvailable(); });
    parec_.start("parec", {"--server=" + server.Address(), "--device=null.monitor", "--raw",
                           "--format=s16le", "--rate=16000", "--channels=1", "--latency-msec=20"});
    clock_.start();
}

Recording::~Recording()
{
    parec_.kill();
    parec_.waitForFinished(2000);
}

bool Recording::WaitUntilRecording()
{
    // A fresh null sink first plays out a long block before it follows the recorder's
    // short latency; wait for that to pass.
    return QTest::qWaitFor([this] { return samples_.size() >= rate / 4; }, startTimeoutMs);
}

bool Recording::WaitForSoundThenQuiet(int quietMs, int timeoutMs)
{
    const int quietSamples = quietMs * rate / 1000;
    return QTest::qWaitFor(
        [&] {
            if (firstSoundMs_ < 0)
                return false;
            const int tail = samples_.size() - quietSamples;
            if (tail < 0)
                return false;
            return std::none_of(samples_.begin() + tail, samples_.end(), IsLoud);
        },
        timeoutMs);
}

void Recording::Restart()
{
    ReadAvailable();
    samples_.clear();
    firstSoundMs_ = -1;
    clock_.restart();
}

void Recording::ReadAvailable()
{
    pending_ += parec_.readAllStandardOutput();
    const qsizetype whole = pending_.size() / 2 * 2;
    for (qsizetype i = 0; i < whole; i += 2) {
        const auto sample = qint16(quint8(pending_[i]) | (quint8(pending_[i + 1]) << 8));
        if (firstSoundMs_ < 0 && IsLoud(sample))
            firstSoundMs_ = clock_.elapsed();
        samples_.append(sample);
    }
    pending_.remove(0, whole);
}

QString StartRecorded(SoundServer& server, std::unique_ptr<Recording>& recording,
                      bool& missingTools)
{
    QString why;
    if (!server.Start(why)) {
        missingTools = why.contains(QLatin1String("not installed"));
        return why;
    }
    recording = std::make_unique<Recording>(server);
    return recording->WaitUntilRecording() ? QString() : QStringLiteral("parec recorded nothing");
}
