#include "CaseName.h"
#include "ChoicePatterns.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>

namespace {

struct RealClockCase
{
    const char* name;
    engine::ClockReading (*make)();
};

void PrintTo(const RealClockCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChoicesOnARealClock : public testing::TestWithParam<RealClockCase>
{
};

// The worst cases: readings a tick or two apart, as a 10 MHz performance counter gives
// them, and a browser's page clock, which moves only every 0.1 ms and so counts its readings.
TEST_P(ChoicesOnARealClock, GiveTheAnswerAwayNoMoreThanChance)
{
    RealClockRestored restored;
    engine::SetRealClock(GetParam().make());
    const ChoicePatterns patterns = AskAdditions(1000);
    EXPECT_TRUE(AtChanceLevel(patterns))
        << patterns.Summary() << "; chance: " << Chance().Summary();
}

INSTANTIATE_TEST_SUITE_P(
    Random, ChoicesOnARealClock,
    testing::Values(RealClockCase{"one tick per reading",
                                  [] {
                                      return engine::ClockReading(
                                          [t = std::uint32_t(0)]() mutable { return t++; });
                                  }},
                    RealClockCase{"two ticks per reading, the worst case unmixed",
                                  [] {
                                      return engine::ClockReading(
                                          [t = std::uint32_t(0)]() mutable { return t += 2; });
                                  }},
                    RealClockCase{"one tick per reading across the wrap",
                                  [] {
                                      return engine::ClockReading(
                                          [t = 0xFFFFFE00u]() mutable { return t++; });
                                  }},
                    RealClockCase{"page clock at 0.1 ms, ten readings a tick",
                                  [] {
                                      return engine::CountingMillisecondClock(
                                          [calls = 0]() mutable { return calls++ / 10 * 0.1; });
                                  }}),
    NamedCase());

// A scripted clock's readings are the seeds as they are: seeds one apart still show
// the run, which is what the measure looks for.
TEST(Random, ScriptedSeedsOneApartAreNotMixed)
{
    RealClockRestored restored;
    engine::SetRealClock([] { return 12345u; });
    engine::SetClock([t = std::uint32_t(0)]() mutable { return t++; });
    const ChoicePatterns patterns = AskAdditions(1000);
    EXPECT_GT(patterns.WrongChoicesEvenRun(), 0.15) << patterns.Summary();
    EXPECT_GT(patterns.OddOneOutIsAnswer(), 0.35) << patterns.Summary();
}

// This program's own clock: the monotonic clock, the performance counter under Windows,
// or node's clock under emscripten. Prints the figures beside those of its unmixed readings.
TEST(Random, ChoicesOnTheSystemClockGiveTheAnswerAwayNoMoreThanChance)
{
    RealClockRestored restored;
    const ChoicePatterns mixed = AskAdditions(1000);
    engine::SetClock(engine::ReadSystemClock);
    const ChoicePatterns unmixed = AskAdditions(1000);
    std::cout << "system clock, additions at range 5: " << mixed.Summary()
              << "\n  its readings unmixed: " << unmixed.Summary()
              << "\n  chance: " << Chance().Summary() << '\n';
    EXPECT_TRUE(AtChanceLevel(mixed));
}

} // namespace
