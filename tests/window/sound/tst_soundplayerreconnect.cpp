#include "SoundLog.h"
#include "SoundPlayer.h"
#include "SoundServer.h"
#include "WaveFixtures.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QByteArray sound = wave::Tone(11025, 8, 11036, 500);

constexpr int quietMs = 300;
constexpr int soundTimeoutMs = 4000;
// The player tries again every couple of seconds; the server needs a moment to start.
constexpr int reconnectTimeoutMs = 6000;
// Longer than any sound may wait for a connection before it counts as late.
constexpr int lateSoundMs = 1500;
const QString lost = QStringLiteral("Sound is off: Connection terminated");
const QString back = QStringLiteral("Sound is back");

void Play(SoundPlayer& player)
{
    player.Play(reinterpret_cast<const unsigned char*>(sound.constData()), sound.size());
}

int EntriesOf(const char* procDir)
{
    return int(QDir(procDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

bool AllQuiet(const QVector<qint16>& samples)
{
    return std::none_of(samples.cbegin(), samples.cend(), IsLoud);
}

} // namespace

// The player with a sound server that goes away and comes back, as one does at login, on
// a restart of the audio service, or with a server started on demand.
class TestSoundPlayerReconnect : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heardAgainAfterTheServerRestarts();
    void heardOnceALateServerAppears();
    void manyRestartsLeaveNothingBehind();

private:
    QString StartServer();
    void StopServer();
    bool Heard(SoundPlayer& player);
    void BackAndHeard(SoundPlayer& player);

    SoundServer server_;
    std::unique_ptr<Recording> recording_;
};

void TestSoundPlayerReconnect::initTestCase()
{
    bool missingTools = false;
    const QString why = StartRecorded(server_, recording_, missingTools);
    if (missingTools)
        QSKIP(qPrintable(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    server_.UseFromThisProcess();
}

QString TestSoundPlayerReconnect::StartServer()
{
    recording_.reset();
    bool missingTools = false;
    return StartRecorded(server_, recording_, missingTools);
}

void TestSoundPlayerReconnect::StopServer()
{
    recording_.reset();
    server_.Stop();
}

bool TestSoundPlayerReconnect::Heard(SoundPlayer& player)
{
    recording_->Restart();
    Play(player);
    return recording_->WaitForSoundThenQuiet(quietMs, soundTimeoutMs);
}

// Starts the server again: the player comes back, plays nothing of what was asked while the
// server was away, and is heard at the next pick.
void TestSoundPlayerReconnect::BackAndHeard(SoundPlayer& player)
{
    const QString why = StartServer();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    recording_->Restart();
    QTRY_VERIFY_WITH_TIMEOUT(player.IsAvailable(), reconnectTimeoutMs);
    QTest::qWait(lateSoundMs);
    QVERIFY(AllQuiet(recording_->Samples()));
    QVERIFY(Heard(player));
}

// Picks made while the server is away are dropped: they are not heard once it is back.
void TestSoundPlayerReconnect::heardAgainAfterTheServerRestarts()
{
    const SoundLog log;
    SoundPlayer player;
    QTRY_VERIFY(player.IsAvailable());
    QVERIFY(Heard(player));

    StopServer();
    QTRY_VERIFY(!player.IsAvailable());
    for (int i = 0; i < 20; ++i)
        Play(player);
    QCOMPARE(log.Lines(), QStringList{lost});

    BackAndHeard(player);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(log.Lines(), (QStringList{lost, back}));
}

// Started before the server, it says so once, however many times it tries in vain.
void TestSoundPlayerReconnect::heardOnceALateServerAppears()
{
    StopServer();
    const SoundLog log;
    SoundPlayer player;
    Play(player);
    QTest::qWait(2500); // at least one more attempt while the server is away
    QVERIFY(!player.IsAvailable());
    QCOMPARE(log.Count("Sound is off: "), 1);

    BackAndHeard(player);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(log.Count("Sound is off: "), 1);
    QCOMPARE(log.Count(back), 1);
    QCOMPARE(log.Lines().size(), 2);
}

// Each connection lost and made again costs no thread and no open file (the sanitizer
// build also checks the memory). A sound is playing each time the server goes.
void TestSoundPlayerReconnect::manyRestartsLeaveNothingBehind()
{
    const SoundLog log;
    SoundPlayer player;
    QTRY_VERIFY(player.IsAvailable());
    recording_.reset();
    Play(player);
    QTest::qWait(100);
    const int threads = EntriesOf("/proc/self/task");
    const int files = EntriesOf("/proc/self/fd");

    const int cycles = 20;
    for (int i = 0; i < cycles; ++i) {
        Play(player);
        server_.Stop();
        QTRY_VERIFY(!player.IsAvailable());
        Play(player);
        QString why;
        QVERIFY2(server_.Start(why), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(player.IsAvailable(), reconnectTimeoutMs);
    }
    Play(player);
    QTest::qWait(100);
    QCOMPARE(EntriesOf("/proc/self/task"), threads);
    QCOMPARE(EntriesOf("/proc/self/fd"), files);
    QCOMPARE(log.Count(lost), cycles);
    QCOMPARE(log.Count(back), cycles);

    recording_ = std::make_unique<Recording>(server_);
    QVERIFY(recording_->WaitUntilRecording());
    QVERIFY(Heard(player));
}

QTEST_GUILESS_MAIN(TestSoundPlayerReconnect)
#include "tst_soundplayerreconnect.moc"
