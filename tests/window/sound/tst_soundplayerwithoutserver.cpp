#include "NoSoundServer.h"
#include "SoundLog.h"
#include "SoundPlayer.h"
#include "WaveFixtures.h"

#include <QTest>

#include <memory>

namespace {

const QByteArray sound = wave::Tone(11025, 8, 11036, 500);

void Play(SoundPlayer& player, const QByteArray& image)
{
    player.Play(reinterpret_cast<const unsigned char*>(image.constData()), image.size());
}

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
    const SoundLog log;
    SoundPlayer player;
    Play(player, sound); // before the connection attempt has failed
    QTRY_COMPARE(log.Count("Sound is off: "), 1);
    for (int i = 0; i < 100; ++i) {
        Play(player, sound);
        player.Play(nullptr, 0);
    }
    QVERIFY(!player.IsAvailable());
    QCOMPARE(log.Count("Sound is off: "), 1);
}

// Each is destroyed while connecting or just after failing, with a sound waiting.
void TestSoundPlayerWithoutServer::manyPlayersComeAndGo()
{
    const SoundLog log;
    const int players = 20;
    for (int i = 0; i < players; ++i) {
        auto player = std::make_unique<SoundPlayer>();
        Play(*player, sound);
        if (i % 2)
            QTest::qWait(5);
    }
    QVERIFY(log.Count("Sound is off: ") <= players);
}

QTEST_GUILESS_MAIN(TestSoundPlayerWithoutServer)
#include "tst_soundplayerwithoutserver.moc"
