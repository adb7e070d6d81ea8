/*
 * Checks the pairs that engine::MakeOperands draws, and the answer and sign computed for each
 * operation. A ScriptedClock is created before each MakeOperands call and lives through it, so the
 * draws repeat from run to run. The wide sweeps test pairs only against PairFollowsRule, using the
 * range expected after clamping. The attempt cases fix exact pairs and count the clock readings.
 */
#include "CaseName.h"
#include "Operands.h"
#include "ScriptedClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <string>

using engine::Operation;

namespace {

const Operation allOperations[] = {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div};
// Indexed by int(op), so the order must follow the numeric values of Operation.
const char* const operationNames[] = {"add", "sub", "mul", "div"};

// The rule each operation's pair must meet.
bool PairFollowsRule(Operation op, int n, int a, int b)
{
    if (a < 1 || b < 1 || a > n || b > n)
        return false;
    switch (op) {
    case Operation::Sub:
        return a >= b;
    case Operation::Div:
        // A quotient of at least 2 rules out equal pairs: (2, 2) has no remainder but gives 1.
        return a % b == 0 && a / b >= 2;
    default:
        return true;
    }
}

struct RangeCase
{
    std::string name;
    Operation op;
    std::int32_t n;
    std::int32_t effectiveRange; // the range the pair must come from
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MakersFollowTheirRule : public testing::TestWithParam<RangeCase>
{
};

TEST_P(MakersFollowTheirRule, ForManyClocks)
{
    const RangeCase& c = GetParam();
    for (std::uint32_t start = 0; start < 400; ++start) {
        ScriptedClock clock({}, start * 40503u);
        // Zero breaks the rule for every operation, so a pair left unwritten fails the check.
        std::int32_t a = 0, b = 0;
        engine::MakeOperands(c.op, c.n, a, b);
        ASSERT_TRUE(PairFollowsRule(c.op, c.effectiveRange, a, b)) << a << ", " << b;
    }
}

std::vector<RangeCase> RangesInRule()
{
    // Division at n = 1 is left out because its range is raised to 2, and the pair (2, 1) would
    // then fail the check against 1.
    std::vector<RangeCase> cases;
    for (Operation op : allOperations)
        for (std::int32_t n : {1, 2, 5, 1000})
            if (op != Operation::Div || n != 1)
                cases.push_back(
                    {std::string(operationNames[int(op)]) + " n=" + std::to_string(n), op, n, n});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(InRange, MakersFollowTheirRule, testing::ValuesIn(RangesInRule()),
                         NamedCase());

// Out of range the makers clamp: to 1 ... 1000, and division to at least 2.
std::vector<RangeCase> RangesOutOfRule()
{
    std::vector<RangeCase> cases;
    for (Operation op : allOperations) {
        // At range 1 the only pair is (1, 1), whose quotient 1 the division rule refuses, so
        // division needs 2, where (2, 1) is the one valid pair.
        const std::int32_t floor = op == Operation::Div ? 2 : 1;
        const std::string name = operationNames[int(op)];
        cases.push_back({name + " 0", op, 0, floor});
        cases.push_back({name + " -5", op, -5, floor});
        cases.push_back({name + " INT_MIN", op, INT_MIN, floor});
        cases.push_back({name + " 1001", op, 1001, 1000});
        cases.push_back({name + " INT_MAX", op, INT_MAX, 1000});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OutOfRangeIsClamped, MakersFollowTheirRule,
                         testing::ValuesIn(RangesOutOfRule()), NamedCase());

struct AttemptCase
{
    const char* name;
    Operation op;
    // One reading is used for each attempt, so the last one gives the accepted pair.
    std::deque<std::uint32_t> readings;
    std::int32_t a;
    std::int32_t b;
    int reseeds;
};

void PrintTo(const AttemptCase& c, std::ostream* os)
{
    *os << c.name;
}

class OneAttemptIsOneReseedThenAThenB : public testing::TestWithParam<AttemptCase>
{
};

TEST_P(OneAttemptIsOneReseedThenAThenB, AtRange5)
{
    const AttemptCase& c = GetParam();
    ScriptedClock clock(c.readings);
    std::int32_t a = 0, b = 0;
    engine::MakeOperands(c.op, 5, a, b);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    // Refused pairs cost a reading too: for subtraction, 1 and 9 give (1, 5) and (2, 3), both with
    // a < b, and 16 gives (3, 2), so the count is 3.
    EXPECT_EQ(clock.calls(), c.reseeds);
}

// At n = 5 the readings give the pairs 1 -> (1, 5), 9 -> (2, 3), 10 -> (2, 2),
// 11 -> (2, 1), 14 -> (3, 4), 16 -> (3, 2).
INSTANTIATE_TEST_SUITE_P(
    Operands, OneAttemptIsOneReseedThenAThenB,
    testing::Values(
        AttemptCase{"add takes the first pair", Operation::Add, {14}, 3, 4, 1},
        AttemptCase{"mul takes the first pair", Operation::Mul, {9}, 2, 3, 1},
        AttemptCase{"sub redraws both until a >= b", Operation::Sub, {1, 9, 16}, 3, 2, 3},
        AttemptCase{"sub accepts equal operands", Operation::Sub, {10}, 2, 2, 1},
        AttemptCase{
            "div refuses remainder and equal pairs", Operation::Div, {1, 10, 14, 11}, 2, 1, 4}),
    NamedCase());

// Each range here leaves one valid pair, (1, 1) or, for division, (2, 1), so the answer must be
// the same whatever the clock reads.
TEST(Operands, SmallestRanges)
{
    struct Case
    {
        const char* name;
        Operation op;
        std::int32_t n;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"1 + 1", Operation::Add, 1, 2},
        {"1 - 1", Operation::Sub, 1, 0},
        {"1 x 1", Operation::Mul, 1, 1},
        {"2 / 1 at range 2", Operation::Div, 2, 2},
        {"2 / 1 at range 1, raised to 2", Operation::Div, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t start = 0; start < 50; ++start) {
            ScriptedClock clock({}, start);
            std::int32_t a = 0, b = 0;
            engine::MakeOperands(c.op, c.n, a, b);
            ASSERT_EQ(engine::Answer(c.op, a, b), c.answer);
        }
    }
}

TEST(Operands, AnswersAndSigns)
{
    struct Case
    {
        const char* name;
        Operation op;
        std::int32_t a;
        std::int32_t b;
        std::int32_t answer;
        // A string_view makes the check compare characters; two const char pointers would be
        // compared by address.
        std::string_view sign;
    };
    const Case cases[] = {
        {"add", Operation::Add, 3, 4, 7, "+"},
        {"sub to zero", Operation::Sub, 4, 4, 0, "-"},
        {"mul at the top of the range", Operation::Mul, 1000, 1000, 1000000, "\u00d7"},
        {"div", Operation::Div, 12, 4, 3, "\u00f7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Answer(c.op, c.a, c.b), c.answer);
        EXPECT_EQ(engine::Sign(c.op), c.sign);
    }
}

} // namespace
