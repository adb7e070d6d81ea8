#include "SoundPlayer.h"
#include "SoundServer.h"
#include "WaveFixtures.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// The two answer sounds as the program ships them: lengths and formats match.
constexpr int rightBytes = 11036; // 8-bit 11,025 Hz: 1001 ms
constexpr int wrongBytes = 27390; // 16-bit 16 kHz: 856 ms
constexpr double rightHz = 500;
constexpr double wrongHz = 1000;
constexpr double edgeHz = 2000;
const QByteArray rightSound = wave::Tone(11025, 8, rightBytes, rightHz);
const QByteArray wrongSound = wave::Tone(16000, 16, wrongBytes, wrongHz);
const QByteArray markedRightSound = wave::Tone(11025, 8, rightBytes, rightHz, edgeHz);
const QByteArray markedWrongSound = wave::Tone(16000, 16, wrongBytes, wrongHz, edgeHz);
constexpr double rightMs = rightBytes * 1000.0 / 11025;
constexpr double wrongMs = wrongBytes * 1000.0 / (2 * 16000);

constexpr int toleranceMs = 60;
constexpr int quietMs = 300;
constexpr int soundTimeoutMs = 4000;
constexpr int windowSize = Recording::rate / 50; // 20 ms, whole cycles of every tone
constexpr int edgeSize = Recording::rate / 100;  // 10 ms, inside the 20 ms edge pitch

double Ms(qsizetype samples)
{
    return samples * 1000.0 / Recording::rate;
}

// Where the loud samples begin and end (one past the last); empty when all is silent.
struct Loud
{
    qsizetype first = 0;
    qsizetype end = 0;
    double Ms() const { return ::Ms(end - first); }
};

Loud FindLoud(const QVector<qint16>& samples)
{
    const auto first = std::find_if(samples.begin(), samples.end(), IsLoud);
    if (first == samples.end())
        return {};
    const auto last = std::find_if(samples.rbegin(), samples.rend(), IsLoud).base();
    return {first - samples.begin(), last - samples.begin()};
}

double LoudMs(const QVector<qint16>& samples)
{
    return FindLoud(samples).Ms();
}

// The amplitude of the `hz` component in one window (Goertzel).
double ToneAmplitude(const qint16* window, double hz, int size = windowSize)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / Recording::rate);
    double s1 = 0, s2 = 0;
    for (int i = 0; i < size; ++i) {
        const double s0 = window[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / size;
}

// The windows (index of first and last) in which a tone is clearly present.
struct ToneSpan
{
    int first = -1;
    int last = -1;
    double Ms() const { return first < 0 ? 0 : (last - first + 1) * 20.0; }
};

ToneSpan FindTone(const QVector<qint16>& samples, double hz)
{
    ToneSpan span;
    for (int w = 0; (w + 1) * windowSize <= samples.size(); ++w) {
        if (ToneAmplitude(samples.data() + w * windowSize, hz) < 3000)
            continue;
        if (span.first < 0)
            span.first = w;
        span.last = w;
    }
    return span;
}

void Play(SoundPlayer& player, const QByteArray& image)
{
    player.Play(reinterpret_cast<const unsigned char*>(image.constData()), image.size());
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wholeSoundIsHeard_data();
    void wholeSoundIsHeard();
    void newSoundCutsOffTheOldOne();
    void nullStopsTheSound();
    void destroyingThePlayerStopsTheSound();

private:
    // The server's output from here on.
    Recording& Record();

    SoundServer server_;
    // One recording for the whole run: the null sink only streams steadily to its
    // monitor once a recorder has been attached for a while.
    std::unique_ptr<Recording> recording_;
};

void TestSoundPlayer::initTestCase()
{
    bool missingTools = false;
    QString why = StartRecorded(server_, recording_, missingTools);
    if (missingTools)
        QSKIP(qPrintable(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    server_.UseFromThisProcess();
}

Recording& TestSoundPlayer::Record()
{
    recording_->Restart();
    return *recording_;
}

void TestSoundPlayer::wholeSoundIsHeard_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<double>("expectedMs");
    QTest::addColumn<double>("amplitude");
    QTest::newRow("right: 8-bit 11,025 Hz") << markedRightSound << rightMs << 25600.0;
    QTest::newRow("wrong: 16-bit 16 kHz") << markedWrongSound << wrongMs << 20000.0;
}

// Played straight after the player is made, before it has reached the server: the
// sound must still come, from its first sample to its last. Both ends have their own
// pitch, so a clipped head or tail shows even when it is shorter than the tolerance.
void TestSoundPlayer::wholeSoundIsHeard()
{
    QFETCH(QByteArray, image);
    QFETCH(double, expectedMs);
    QFETCH(double, amplitude);
    Recording& recording = Record();
    SoundPlayer player;
    Play(player, image);
    QVERIFY(recording.WaitForSoundThenQuiet(quietMs, soundTimeoutMs));

    const auto& samples = recording.Samples();
    const Loud loud = FindLoud(samples);
    qInfo("heard %.1f ms of %.1f ms, first sound arrived %lld ms after Play", loud.Ms(), expectedMs,
          recording.FirstSoundAfterMs());
    QVERIFY(player.IsAvailable());
    QVERIFY2(std::abs(loud.Ms() - expectedMs) <= toleranceMs,
             qPrintable(QString::number(loud.Ms())));
    const double head = ToneAmplitude(samples.data() + loud.first, edgeHz, edgeSize);
    const double tail = ToneAmplitude(samples.data() + loud.end - edgeSize, edgeHz, edgeSize);
    QVERIFY2(head > amplitude / 2, qPrintable(QString::number(head)));
    QVERIFY2(tail > amplitude / 2, qPrintable(QString::number(tail)));
}

void TestSoundPlayer::newSoundCutsOffTheOldOne()
{
    SoundPlayer player;
    QTest::qWait(200); // connected, as it is when a child answers
    Recording& recording = Record();
    Play(player, rightSound);
    QTest::qWait(100);
    Play(player, wrongSound);
    QVERIFY(recording.WaitForSoundThenQuiet(quietMs, soundTimeoutMs));

    const ToneSpan first = FindTone(recording.Samples(), rightHz);
    const ToneSpan second = FindTone(recording.Samples(), wrongHz);
    qInfo("first sound heard %.0f ms, second %.0f ms (%.1f ms long)", first.Ms(), second.Ms(),
          wrongMs);
    QVERIFY2(first.Ms() > 0 && first.Ms() < 250, qPrintable(QString::number(first.Ms())));
    QVERIFY2(first.last <= second.first, "the first sound went on under the second");
    QVERIFY2(std::abs(second.Ms() - wrongMs) <= toleranceMs,
             qPrintable(QString::number(second.Ms())));
}

void TestSoundPlayer::nullStopsTheSound()
{
    SoundPlayer player;
    QTest::qWait(200);
    Recording& recording = Record();
    Play(player, rightSound);
    QTest::qWait(300);
    player.Play(nullptr, 0);
    QVERIFY(recording.WaitForSoundThenQuiet(quietMs, soundTimeoutMs));

    const double heardMs = LoudMs(recording.Samples());
    qInfo("heard %.1f ms before the stop", heardMs);
    QVERIFY2(heardMs > 100 && heardMs < 500, qPrintable(QString::number(heardMs)));
}

void TestSoundPlayer::destroyingThePlayerStopsTheSound()
{
    auto player = std::make_unique<SoundPlayer>();
    QTest::qWait(200);
    Recording& recording = Record();
    Play(*player, rightSound);
    QTest::qWait(300);
    player.reset();
    QVERIFY(recording.WaitForSoundThenQuiet(quietMs, soundTimeoutMs));

    const double heardMs = LoudMs(recording.Samples());
    QVERIFY2(heardMs > 100 && heardMs < 500, qPrintable(QString::number(heardMs)));
}

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
