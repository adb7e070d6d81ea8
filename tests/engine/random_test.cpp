/*
 * Checks the random generator and its clocks. Reseed takes one reading from the current clock as
 * the seed, and Draw advances that seed and scales it to a value below n without reading the clock
 * again. The scripted clocks therefore make the draws exact, while the tests of the real, page and
 * counting clocks check the readings themselves.
 */
#include "CaseName.h"
#include "Random.h"
#include "ScriptedClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct DrawCase
{
    const char* name;
    std::uint32_t reading;
    std::uint32_t n;
    std::vector<std::uint32_t> expected;
};

void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawsFollowTheGenerator : public testing::TestWithParam<DrawCase>
{
};

TEST_P(DrawsFollowTheGenerator, FromOneReseed)
{
    const DrawCase& c = GetParam();
    ScriptedClock clock({c.reading});
    // The scripted clock has to exist before this call; one made later would leave the seed to
    // another clock.
    engine::Reseed();
    std::vector<std::uint32_t> got;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        got.push_back(engine::Draw(c.n));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(clock.calls(), 1);
}

// seed 0 -> 1 -> 134775814 -> ...; each result is the top 32 bits of seed * n.
INSTANTIATE_TEST_SUITE_P(Random, DrawsFollowTheGenerator,
                         testing::Values(DrawCase{"seed 0, n 100", 0u, 100u, {0, 3, 86, 20, 27}},
                                         DrawCase{"seed 1, n 1000", 1u, 1000u, {31, 861, 202}},
                                         DrawCase{"seed wraps, n 6", 0xFFFFFFFFu, 6u, {5, 1, 3}},
                                         DrawCase{"seed 123456789", 123456789u, 1000u, {543, 395}},
                                         DrawCase{"n 1 always 0", 987654321u, 1u, {0, 0, 0}}),
                         NamedCase());

TEST(Random, DrawStaysBelowN)
{
    ScriptedClock clock({0xFFFFFFFFu});
    engine::Reseed();
    for (int i = 0; i < 10000; ++i)
        ASSERT_LT(engine::Draw(7), 7u);
}

TEST(Random, RealClockChangesBetweenReadings)
{
    const std::uint32_t first = engine::ReadSystemClock();
    std::uint32_t later = first;
    // A clock may return the same value for several quick readings, so the loop allows up to 1000
    // tries before the test fails.
    for (int i = 0; i < 1000 && later == first; ++i)
        later = engine::ReadSystemClock();
    EXPECT_NE(later, first);
}

} // namespace

TEST(Random, PageClockReadsAsNanosecondsWrappedTo32Bits)
{
    const struct
    {
        double milliseconds;
        std::uint32_t reading;
    } cases[] = {
        {0, 0u},
        {0.5, 500'000u},
        {1234, 1'234'000'000u},
        {5000, 705'032'704u}, // 5e9 - 2^32
        {-1, 4'293'967'296u}, // a clock before its origin wraps as well
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::ClockFromMilliseconds(c.milliseconds), c.reading) << c.milliseconds;
}

TEST(Random, CountingClockDiffersWithinOneTickOfTheMillisecondClock)
{
    const std::vector<double> ticks{2, 2, 2, 2.5};
    std::size_t next = 0;
    engine::ClockReading clock = engine::CountingMillisecondClock([&] { return ticks[next++]; });
    std::vector<std::uint32_t> readings;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        readings.push_back(clock());
    // Each result is the time in nanoseconds plus a running count that does not restart at a new
    // tick: 2 ms at the first reading gives 2000000 + 1, and 2.5 ms at the fourth gives 2500000 +
    // 4.
    EXPECT_EQ(readings, (std::vector<std::uint32_t>{2'000'001, 2'000'002, 2'000'003, 2'500'004}));
}
