#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Whether a quiz's six choices give the answer away. Over many questions it counts how
// often the five wrong choices, in list order, form an even run (equal steps), and how
// often the odd one out is the answer: the choice whose removal leaves the other five
// closest to an even run, where closeness is the sum of the differences between
// neighbouring steps. Ties share the credit, so chance is 1/6.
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
