/*
 * Checks how a picked text is judged against the answer that a practice holds. Each case builds a
 * practice straight from an answer, so no question has to be drawn first.
 */
#include "CaseName.h"
#include "Practice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using practice::Picture;
using practice::Sound;

namespace {

struct PickCase
{
    const char* name;
    std::int32_t answer; // that of the question on screen when the child picks
    std::string text;
    bool right;
};

// GoogleTest finds this overload by the type's namespace, so it has to stay beside PickCase;
// failures then print the case name.
void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name;
}

class JudgePick : public testing::TestWithParam<PickCase>
{
};

TEST_P(JudgePick, ShowsTheTextAndFollowsWithPictureAndSound)
{
    const PickCase& c = GetParam();
    const practice::Practice practice(c.answer);
    const practice::PickOutcome outcome = practice.Judge(c.text);
    EXPECT_EQ(outcome.shown, c.text);
    EXPECT_EQ(outcome.right, c.right);
    EXPECT_EQ(outcome.picture, c.right ? Picture::Yes : Picture::No);
    EXPECT_EQ(outcome.sound, c.right ? Sound::Right : Sound::Wrong);
    // Judging must leave the answer as it was, so that the same question can be picked at again.
    EXPECT_EQ(practice.Answer(), c.answer);
}

// The pick has to match as a whole: "7?" is wrong for 7, and "abc" or empty text must not pass as
// 0.
INSTANTIATE_TEST_SUITE_P(Pick, JudgePick,
                         testing::Values(PickCase{"right", 21, "21", true},
                                         PickCase{"wrong", 21, "12", false},
                                         PickCase{"answer 0 from equal operands", 0, "0", true},
                                         PickCase{"largest answer", 1000000, "1000000", true},
                                         PickCase{"before the first question 1", 0, "1", false},
                                         PickCase{"before the first question 6", 0, "6", false},
                                         PickCase{"not a number", 0, "abc", false},
                                         PickCase{"empty text", 0, "", false},
                                         PickCase{"number with trailing text", 7, "7?", false}),
                         NamedCase());

} // namespace
