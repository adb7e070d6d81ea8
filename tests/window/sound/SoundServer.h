#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

// A private PulseAudio server with one null sink, started for the test and killed with
// it. Its socket and runtime files live in a temporary directory.
class SoundServer
{
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Starts the server and waits (bounded) for its socket; on failure says why.
    bool Start(QString& why);
    // Stops the server as a session would, closing its clients' connections; Start
    // brings it back on the same address.
    void Stop();
    // Points libpulse clients of this process at the server.
    void UseFromThisProcess() const;
    QString Address() const;
    QProcessEnvironment ClientEnvironment() const;

private:
    QTemporaryDir dir_;
    QProcess server_;
};

// Records the null sink's monitor as 16 kHz mono 16-bit samples through parec.
class Recording
{
public:
    static constexpr int rate = 16000;

    explicit Recording(const SoundServer& server);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Waits (bounded) until parec delivers samples steadily.
    bool WaitUntilRecording();
    // Waits (bounded) until something was heard and then `quietMs` of silence followed.
    bool WaitForSoundThenQuiet(int quietMs, int timeoutMs);
    // Forgets the samples so far and restarts the clock for FirstSoundAfterMs.
    void Restart();

    const QVector<qint16>& Samples() const { return samples_; }
    // Milliseconds from Restart to the arrival of the first loud sample, or -1.
    qint64 FirstSoundAfterMs() const { return firstSoundMs_; }

private:
    void ReadAvailable();

    QProcess parec_;
    QByteArray pending_;
    QVector<qint16> samples_;
    QElapsedTimer clock_;
    qint64 firstSoundMs_ = -1;
};

// Starts the server and a steady recording of its null sink for a whole test run, and
// says why when it cannot; missingTools tells a test to skip rather than fail.
QString StartRecorded(SoundServer& server, std::unique_ptr<Recording>& recording,
                      bool& missingTools);

// Whether a sample counts as sound rather than silence or resampler ripple.
bool IsLoud(qint16 sample);
