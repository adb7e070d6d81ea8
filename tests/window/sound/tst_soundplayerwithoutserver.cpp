#include "NoSoundServer.h"
#include "SoundPlayer.h"
#include "WaveFixtures.h"

#include <QTest>

#include <atomic>
#include <memory>

namespace {

const QByteArray sound = wave::Tone(11025, 8, 11036, 500);

void Play(SoundPlayer& player, const QByteArray& image)
{
    player.Play(reinterpret_cast<const unsigned char*>(image.constData()), image.size());
}

// Counts the player's warnings (they come from its own thread) and keeps them quiet.
class WarningCounter
{
public:
    WarningCounter()
    {
        count = 0;
        previous = qInstallMessageHandler(&Count);
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    WarningCounter(const WarningCounter&) = delete;
    WarningCounter& operator=(const WarningCounter&) = delete;
    int Warnings() const { return count; }

private:
    static void Count(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && message.startsWith("Sound is off: "))
            ++count;
        else
            previous(type, context, message);
    }

    static inline std::atomic<int> count = 0;
    static inline QtMessageHandler previous = nullptr;
};

} // namespace

// With no sound server the player stays silent: one warning, no hang, no crash.
class TestSoundPlayerWithoutServer : public QObject
{
    Q_OBJECT
private slots:
    void playsNothingAndWarnsOnce();
    void manyPlayersComeAndGo();

private:
    NoSoundServer noServer_;
};

void TestSoundPlayerWithoutServer::playsNothingAndWarnsOnce()
{
    const WarningCounter warnings;
    SoundPlayer player;
    Play(player, sound); // before the connection attempt has failed
    QTRY_VERIFY(!player.IsAvailable());
    for (int i = 0; i < 100; ++i) {
        Play(player, sound);
        player.Play(nullptr, 0);
    }
    QVERIFY(!player.IsAvailable());
    QCOMPARE(warnings.Warnings(), 1);
}

// Each is destroyed while connecting or just after failing, with a sound waiting.
void TestSoundPlayerWithoutServer::manyPlayersComeAndGo()
{
    const WarningCounter warnings;
    const int players = 20;
    for (int i = 0; i < players; ++i) {
        auto player = std::make_unique<SoundPlayer>();
        Play(*player, sound);
        if (i % 2)
            QTest::qWait(5);
    }
    QVERIFY(warnings.Warnings() <= players);
}

QTEST_GUILESS_MAIN(TestSoundPlayerWithoutServer)
#include "tst_soundplayerwithoutserver.moc"
