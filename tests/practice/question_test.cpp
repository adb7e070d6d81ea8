/*
 * Checks how a practice draws a question, keeps its answer and maps button tags to signs and
 * operations. A scripted clock is set up before each call to Ask, which makes the drawn operands
 * predictable, and the tests then compare the question's texts, numbers, marks and choices with
 * the answer that the practice holds. Since that answer lives in the practice object, later
 * judging depends on the last question asked of the same object.
 */
#include "CaseName.h"
#include "Practice.h"
#include "ScriptedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

using practice::Operation;

namespace {

class Question : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no answer carries over. The member shares
    // its name with the namespace, but a name before :: is never looked up as a variable, so
    // practice::Question still finds the type.
    practice::Practice practice;
};

void ExpectChoicesHoldTheAnswerOnce(const practice::Question& question, std::int32_t right)
{
    const std::string answer = std::to_string(right);
    EXPECT_EQ(std::count(question.choices.begin(), question.choices.end(), answer), 1);
    // A set drops repeats, so two equal texts among six choices would leave it with fewer than
    // six.
    const std::set<std::string> distinct(question.choices.begin(), question.choices.end());
    EXPECT_EQ(distinct.size(), 6u);
}

struct AskCase
{
    const char* name;
    Operation op;
    // What the clock gives, in order; a case whose first pair is rejected needs a second reading.
    std::deque<std::uint32_t> readings;
    const char* left;
    const char* right;
    std::int32_t answer;
};

void PrintTo(const AskCase& c, std::ostream* os)
{
    *os << c.name;
}

// Question already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AskQuestion : public Question, public testing::WithParamInterface<AskCase>
{
};

TEST_P(AskQuestion, ShowsTheDrawnOperandsAndSetsTheAnswer)
{
    const AskCase& c = GetParam();
    // The clock is not passed to Ask, so it has to exist before the call and stay alive through
    // it.
    const ScriptedClock clock(c.readings);
    const practice::Question question = practice.Ask(c.op, 10);

    EXPECT_EQ(question.left, c.left);
    EXPECT_EQ(question.right, c.right);
    EXPECT_EQ(question.shown, "?");
    // The marks count out the operands: for 3 + 7 there are 3 on top and 7 below.
    EXPECT_EQ(question.topMarks, question.a);
    EXPECT_EQ(question.bottomMarks, question.b);
    EXPECT_EQ(std::to_string(question.a), c.left);
    EXPECT_EQ(std::to_string(question.b), c.right);
    EXPECT_EQ(practice.Answer(), c.answer);
    ExpectChoicesHoldTheAnswerOnce(question, practice.Answer());
}

// At range 10 the readings give 7 -> (3, 9), 8 -> (3, 7), 11 -> (4, 2).
INSTANTIATE_TEST_SUITE_P(
    Question, AskQuestion,
    testing::Values(AskCase{"add", Operation::Add, {8}, "3", "7", 10},
                    AskCase{"sub redraws 3 - 9", Operation::Sub, {7, 11}, "4", "2", 2},
                    AskCase{"mul", Operation::Mul, {8}, "3", "7", 21},
                    AskCase{"div redraws 3 / 9", Operation::Div, {7, 11}, "4", "2", 2}),
    NamedCase());

TEST_F(Question, RangeOutsideOneToThousandReachesTheMakersClamped)
{
    const ScriptedClock clock({}, 99u);
    // Zero and negative ranges become 1, which leaves 1 as the only operand, so the product is 1
    // whatever the clock gives.
    for (const std::int32_t n : {0, -7, INT_MIN}) {
        const practice::Question question = practice.Ask(Operation::Mul, n);
        EXPECT_EQ(question.left, "1");
        EXPECT_EQ(question.right, "1");
        EXPECT_EQ(practice.Answer(), 1);
    }
    const practice::Question big = practice.Ask(Operation::Add, INT_MAX);
    EXPECT_LE(big.a, 1000);
    EXPECT_LE(big.b, 1000);
}

TEST_F(Question, WithNoOperationCheckedNothingIsDrawnAndTheAnswerStays)
{
    // Starting from a known 21 shows that Ask left the answer alone.
    practice = practice::Practice(21);
    const ScriptedClock clock({}, 5u);
    const practice::Question question = practice.Ask(std::nullopt, 10);
    EXPECT_EQ(question.left, "0");
    EXPECT_EQ(question.right, "0");
    EXPECT_EQ(question.topMarks, 0);
    EXPECT_EQ(question.bottomMarks, 0);
    EXPECT_EQ(practice.Answer(), 21);
    // The operands are 0, yet the choices are still built around the kept answer.
    ExpectChoicesHoldTheAnswerOnce(question, 21);
}

TEST_F(Question, TellsTheRangeItDrewIn)
{
    struct Case
    {
        std::optional<Operation> op;
        std::int32_t n;
        std::int32_t range;
    };
    // The range is held to 1 to 1000, but division needs at least 2: asked for 1 or 0, it draws in
    // 2, while 7 stays 7.
    const Case cases[] = {
        {Operation::Add, 10, 10},     {Operation::Add, 0, 1},          {Operation::Sub, -7, 1},
        {Operation::Mul, 5000, 1000}, {Operation::Mul, INT_MAX, 1000}, {Operation::Div, 1, 2},
        {Operation::Div, 0, 2},       {Operation::Div, 7, 7},          {std::nullopt, 0, 1},
    };
    const ScriptedClock clock({}, 3u);
    for (const Case& c : cases) {
        // -1 stands for no operation in the trace.
        SCOPED_TRACE(std::to_string(c.op ? int(*c.op) : -1) + " at " + std::to_string(c.n));
        const practice::Question question = practice.Ask(c.op, c.n);
        EXPECT_EQ(question.range, c.range);
        // Without an operation both operands are 0, which is below the lowest operand, so the
        // bounds hold only for a real question.
        if (c.op) {
            EXPECT_TRUE(question.a >= 1 && question.a <= c.range);
            EXPECT_TRUE(question.b >= 1 && question.b <= c.range);
        }
    }
}

struct TagCase
{
    const char* name;
    int tag;
    std::optional<std::string_view> sign;
    std::optional<Operation> operation;
};

void PrintTo(const TagCase& c, std::ostream* os)
{
    *os << c.name;
}

class Tags : public testing::TestWithParam<TagCase>
{
};

TEST_P(Tags, GiveSignAndOperation)
{
    const TagCase& c = GetParam();
    // Both lookups have to agree on which tags exist: 0 to 3 give a value, and any other int, up
    // to its limits, gives nullopt.
    EXPECT_EQ(practice::SignForTag(c.tag), c.sign);
    EXPECT_EQ(practice::OperationForTag(c.tag), c.operation);
}

INSTANTIATE_TEST_SUITE_P(Question, Tags,
                         testing::Values(TagCase{"0 addition", 0, "+", Operation::Add},
                                         TagCase{"1 subtraction", 1, "-", Operation::Sub},
                                         TagCase{"2 multiplication", 2, "\u00d7", Operation::Mul},
                                         TagCase{"3 division", 3, "\u00f7", Operation::Div},
                                         TagCase{"minus 1", -1, std::nullopt, std::nullopt},
                                         TagCase{"4", 4, std::nullopt, std::nullopt},
                                         TagCase{"INT_MAX", INT_MAX, std::nullopt, std::nullopt},
                                         TagCase{"INT_MIN", INT_MIN, std::nullopt, std::nullopt}),
                         NamedCase());

// Each window's practice judges against its own question, whatever another has asked.
TEST_F(Question, EachPracticeKeepsItsOwnAnswer)
{
    practice::Practice other;
    {
        // Each clock ends with its block, so the second practice starts on its own reading of 8
        // and draws the same 3 and 7.
        const ScriptedClock clock({8});
        practice.Ask(Operation::Add, 10); // 3 + 7
    }
    {
        const ScriptedClock clock({8});
        other.Ask(Operation::Mul, 10); // 3 × 7
    }
    // Compared only after both have asked: an answer shared between them would make both 21.
    EXPECT_EQ(practice.Answer(), 10);
    EXPECT_EQ(other.Answer(), 21);
    EXPECT_TRUE(practice.Judge("10").right);
    EXPECT_FALSE(practice.Judge("21").right);
    EXPECT_TRUE(other.Judge("21").right);
}

TEST(CheckedOperation, IsTheFirstCheckedButtonsByTag)
{
    using Checked = std::array<bool, 4>;
    // The position in the array is the button's tag, and the lowest checked one wins: with 2 and 3
    // both checked, the result is Mul.
    EXPECT_EQ(practice::CheckedOperation(Checked{true, false, false, false}), Operation::Add);
    EXPECT_EQ(practice::CheckedOperation(Checked{false, false, false, true}), Operation::Div);
    EXPECT_EQ(practice::CheckedOperation(Checked{false, false, true, true}), Operation::Mul);
    EXPECT_EQ(practice::CheckedOperation(Checked{}), std::nullopt);
}

} // namespace
