/*
 * Checks the seeded draws against known sequences, and that the system clock does not stand still.
 * Each scripted clock feeds one seed to Reseed, after which Draw alone moves the seed on. The
 * system clock is read directly, without a script.
 */
#include "Random.h"
#include "ScriptedClock.h"

#include <QTest>

#include <vector>

class TestRandom : public QObject
{
    Q_OBJECT
private slots:
    void drawsFollowTheGenerator_data();
    void drawsFollowTheGenerator();
    void drawStaysBelowN();
    void realClockChangesBetweenReadings();
};

void TestRandom::drawsFollowTheGenerator_data()
{
    QTest::addColumn<quint32>("reading");
    QTest::addColumn<quint32>("n");
    QTest::addColumn<std::vector<quint32>>("expected");

    // seed 0 -> 1 -> 134775814 -> ...; each result is the top 32 bits of seed * n.
    QTest::newRow("seed 0, n 100") << 0u << 100u << std::vector<quint32>{0, 3, 86, 20, 27};
    // The first step gives 1 * 134775813 + 1 = 134775814; times 1000 and divided by 2^32 that is
    // 31.4, cut to 31.
    QTest::newRow("seed 1, n 1000") << 1u << 1000u << std::vector<quint32>{31, 861, 202};
    // The first step wraps modulo 2^32 to 4160191484, and 6 times that has 5 in its top 32 bits.
    QTest::newRow("seed wraps, n 6") << 0xFFFFFFFFu << 6u << std::vector<quint32>{5, 1, 3};
    QTest::newRow("seed 123456789") << 123456789u << 1000u << std::vector<quint32>{543, 395};
    // A 32-bit seed times 1 never reaches the top 32 bits.
    QTest::newRow("n 1 always 0") << 987654321u << 1u << std::vector<quint32>{0, 0, 0};
}

void TestRandom::drawsFollowTheGenerator()
{
    QFETCH(quint32, reading);
    QFETCH(quint32, n);
    QFETCH(std::vector<quint32>, expected);

    ScriptedClock clock({reading});
    engine::Reseed();
    std::vector<quint32> got;
    for (std::size_t i = 0; i < expected.size(); ++i)
        got.push_back(engine::Draw(n));
    QCOMPARE(got, expected);
    QCOMPARE(clock.calls(), 1);
}

void TestRandom::drawStaysBelowN()
{
    ScriptedClock clock({0xFFFFFFFFu});
    engine::Reseed();
    for (int i = 0; i < 10000; ++i)
        QVERIFY(engine::Draw(7) < 7u);
}

void TestRandom::realClockChangesBetweenReadings()
{
    const std::uint32_t first = engine::ReadSystemClock();
    std::uint32_t later = first;
    for (int i = 0; i < 1000 && later == first; ++i)
        later = engine::ReadSystemClock();
    QVERIFY(later != first);
}

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
