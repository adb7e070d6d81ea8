#include "AnswerChoices.h"
#include "CaseName.h"
#include "ChoicePatterns.h"
#include "Operands.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <string>

namespace {

// Additions at range 5, as a child asks them, with their choices measured.
ChoicePatterns AskAdditions(int questions)
{
    ChoicePatterns patterns;
    for (int q = 0; q < questions; ++q) {
        std::int32_t a = 0;
        std::int32_t b = 0;
        engine::MakeAddOperands(5, a, b);
        engine::CurrentAnswer = a + b;
        engine::ChoiceList items;
        engine::FillAnswerChoices(items);
        ChoicePatterns::Choices values{};
        for (std::size_t i = 0; i < items.size(); ++i)
            values[i] = std::stoll(items[i]);
        patterns.Add(values, engine::CurrentAnswer);
    }
    engine::CurrentAnswer = 0;
    return patterns;
}

class ClockGuard
{
public:
    ~ClockGuard()
    {
        engine::SetClock({});
        engine::SetRealClock({});
    }
};

// Chance: the same questions with seeds from a good generator. The answer is the odd
// one out less often than 1/6 there, as it is never the largest value of its choices.
const ChoicePatterns& Chance()
{
    static const ChoicePatterns chance = [] {
        ClockGuard guard;
        engine::SetClock([generator = std::mt19937(2024)]() mutable {
            return static_cast<std::uint32_t>(generator());
        });
        return AskAdditions(1000);
    }();
    return chance;
}

// The bounds leave room for the spread of 1,000 questions on a real clock (under a
// percent); a clock that gives the answer away scores tens of percent above chance.
void ExpectChanceLevel(const ChoicePatterns& patterns)
{
    EXPECT_NEAR(patterns.OddOneOutIsAnswer(), Chance().OddOneOutIsAnswer(), 0.06)
        << patterns.Summary() << "; chance: " << Chance().Summary();
    EXPECT_LE(patterns.WrongChoicesEvenRun(), 0.03) << patterns.Summary();
}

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

// The worst cases: readings a tick apart, as a 10 MHz performance counter gives them, and
// a browser's page clock, which moves only every 0.1 ms and so counts its readings.
TEST_P(ChoicesOnARealClock, GiveTheAnswerAwayNoMoreThanChance)
{
    ClockGuard guard;
    engine::SetRealClock(GetParam().make());
    ExpectChanceLevel(AskAdditions(1000));
}

INSTANTIATE_TEST_SUITE_P(
    Random, ChoicesOnARealClock,
    testing::Values(RealClockCase{"one tick per reading",
                                  [] {
                                      return engine::ClockReading(
                                          [t = std::uint32_t(0)]() mutable { return t++; });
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
    ClockGuard guard;
    engine::SetRealClock([] { return 12345u; });
    engine::SetClock([t = std::uint32_t(0)]() mutable { return t++; });
    const ChoicePatterns patterns = AskAdditions(1000);
    EXPECT_GT(patterns.WrongChoicesEvenRun(), 0.15) << patterns.Summary();
    EXPECT_GT(patterns.OddOneOutIsAnswer(), 0.35) << patterns.Summary();
}

// This program's own clock: the monotonic clock, the performance counter under Windows,
// or the page's clock under node. Prints the figures beside those of its unmixed readings.
TEST(Random, ChoicesOnTheSystemClockGiveTheAnswerAwayNoMoreThanChance)
{
    ClockGuard guard;
    const ChoicePatterns mixed = AskAdditions(1000);
    engine::SetClock(engine::ReadSystemClock);
    const ChoicePatterns unmixed = AskAdditions(1000);
    std::cout << "system clock, additions at range 5: " << mixed.Summary()
              << "\n  its readings unmixed: " << unmixed.Summary()
              << "\n  chance: " << Chance().Summary() << '\n';
    ExpectChanceLevel(mixed);
}

} // namespace
