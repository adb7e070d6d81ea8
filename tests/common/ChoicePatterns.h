#pragma once

#include "AnswerChoices.h"
#include "Operands.h"
#include "Random.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// Whether a quiz's six choices give the answer away. Over many questions it counts how
// often the five wrong choices, in list order, form an even run (equal steps), and how
// often the odd one out is the answer: the choice whose removal leaves the other five
// closest to an even run, where closeness is the sum of the differences between
// neighbouring steps. Tied choices share the credit.
class ChoicePatterns
{
public:
    using Choices = std::array<std::int64_t, 6>;

    void Add(const Choices& choices, std::int64_t answer)
    {
        ++questions_;
        std::array<std::int64_t, 6> unevenness{};
        for (std::size_t left = 0; left < choices.size(); ++left)
            unevenness[left] = UnevennessWithout(choices, left);
        std::int64_t least = unevenness[0];
        for (const std::int64_t u : unevenness)
            least = u < least ? u : least;
        int tied = 0;
        bool answerTied = false;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (unevenness[i] != least)
                continue;
            ++tied;
            answerTied = answerTied || choices[i] == answer;
        }
        if (answerTied)
            oddOneOut_ += 1.0 / tied;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i] == answer && unevenness[i] == 0)
                ++evenRuns_;
        }
    }

    int Questions() const { return questions_; }
    // The shares of questions, from 0 to 1.
    double OddOneOutIsAnswer() const { return questions_ ? oddOneOut_ / questions_ : 0; }
    double WrongChoicesEvenRun() const { return questions_ ? double(evenRuns_) / questions_ : 0; }

    std::string Summary() const
    {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%d questions: the odd one out is the answer %.1f %%, "
                      "the five others form an even run %.1f %%",
                      questions_, 100 * OddOneOutIsAnswer(), 100 * WrongChoicesEvenRun());
        return text;
    }

private:
    static std::int64_t UnevennessWithout(const Choices& choices, std::size_t left)
    {
        std::array<std::int64_t, 5> rest{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (i != left)
                rest[n++] = choices[i];
        }
        std::int64_t sum = 0;
        for (std::size_t i = 0; i + 2 < rest.size(); ++i)
            sum += std::llabs((rest[i + 2] - rest[i + 1]) - (rest[i + 1] - rest[i]));
        return sum;
    }

    int questions_ = 0;
    int evenRuns_ = 0;
    double oddOneOut_ = 0;
};

// Restores both of the random source's clocks when it goes out of scope.
class RealClockRestored
{
public:
    RealClockRestored() = default;
    RealClockRestored(const RealClockRestored&) = delete;
    RealClockRestored& operator=(const RealClockRestored&) = delete;
    ~RealClockRestored()
    {
        engine::SetClock({});
        engine::SetRealClock({});
    }
};

// Additions at range 5, as a child asks them, on the random source's clock as it is.
inline ChoicePatterns AskAdditions(int questions)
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

// Chance: 20,000 such questions with seeds from a good generator, enough that its own
// spread is a fifth of a percent. The answer is the odd one out less often than 1/6
// there (8.6 %), as it is never the largest value of its choices.
inline const ChoicePatterns& Chance()
{
    static const ChoicePatterns chance = [] {
        RealClockRestored restored;
        engine::SetClock([generator = std::mt19937(2024)]() mutable {
            return static_cast<std::uint32_t>(generator());
        });
        return AskAdditions(20000);
    }();
    return chance;
}

// Whether 1,000 questions give the answer away no more than chance does. The bounds leave
// room for the spread on a real clock (about a percent); a clock that gives the answer
// away scores tens of percent above chance.
inline bool AtChanceLevel(const ChoicePatterns& patterns)
{
    return std::abs(patterns.OddOneOutIsAnswer() - Chance().OddOneOutIsAnswer()) <= 0.06 &&
           patterns.WrongChoicesEvenRun() <= 0.03;
}
