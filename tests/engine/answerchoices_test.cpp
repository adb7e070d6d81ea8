/*
 * Exercises the list of six answer choices and the check for the right one, both of which depend
 * on the global engine::CurrentAnswer. Runs over many clocks test general properties of the list,
 * while two scripted clocks pin exact slots and values. CurrentAnswer has to be set first, and a
 * ScriptedClock must be alive before FillAnswerChoices, which is not handed the clock as an
 * argument.
 */
#include "AnswerChoices.h"
#include "CaseName.h"
#include "Operands.h"
#include "ScriptedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

using engine::ChoiceList;

namespace {

class AnswerChoices : public testing::Test
{
protected:
    // CurrentAnswer is global, so a value left behind would leak into the next test; TearDown runs
    // even after a failed ASSERT.
    void TearDown() override { engine::CurrentAnswer = 0; }
};

struct AnswerCase
{
    const char* name;
    std::int32_t answer;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class SixDistinctWithOneRight : public AnswerChoices, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SixDistinctWithOneRight, ForManyClocks)
{
    const std::int32_t answer = GetParam().answer;
    engine::CurrentAnswer = answer;
    std::set<std::size_t> slotsUsed;
    for (std::uint32_t start = 0; start < 300; ++start) {
        ScriptedClock clock({}, start * 104729u);
        ChoiceList items;
        engine::FillAnswerChoices(items);

        const std::set<std::string> distinct(items.begin(), items.end());
        ASSERT_EQ(distinct.size(), 6u);
        int right = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (engine::IsRightChoice(items[i])) {
                ++right;
                slotsUsed.insert(i);
                // The right choice skips the range check, so an answer of 0 or -40 may stand in
                // the list. With either, the other five must lie in 1 ... 6; with 7, in 1 ... 13.
                continue;
            }
            const long v = std::stol(items[i]);
            ASSERT_TRUE(v >= 1 && v <= std::max(answer, 0) + 6) << items[i];
        }
        ASSERT_EQ(right, 1);
    }
    // Over the 300 clocks the answer must have turned up in all six slots.
    EXPECT_EQ(slotsUsed.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(AnswerChoices, SixDistinctWithOneRight,
                         testing::Values(AnswerCase{"0 from equal operands", 0},
                                         AnswerCase{"1 takes itself out of 2 ... 7", 1},
                                         AnswerCase{"7", 7},
                                         AnswerCase{"1,000,000 from 1000 x 1000", 1000000},
                                         AnswerCase{"negative, never made by a question", -40}),
                         NamedCase());

TEST_F(AnswerChoices, FillsSlotsAboveThenBelowRetryingClashes)
{
    // Answer 7, candidates 1 ... 13. Reading 52 puts the answer in slot 3. Then each
    // reading gives one value: 15 -> 7, 3 -> 2, 8 -> 4, 30 -> 13, 0 -> 1, 23 -> 10.
    engine::CurrentAnswer = 7;
    ScriptedClock clock({52, 15, 3, 3, 8, 30, 0, 23});
    ChoiceList items;
    engine::FillAnswerChoices(items);
    EXPECT_EQ(items, (ChoiceList{"2", "4", "13", "7", "1", "10"}));
    // One reading for the slot, five for the values placed and two for clashes: 7 is the answer
    // itself, and the second 2 is a repeat.
    EXPECT_EQ(clock.calls(), 8);
}

TEST_F(AnswerChoices, TallyEntryForOneIsNotInsideEleven)
{
    // Answer 11 in slot 0 (reading 0); reading 0 gives 1, which is free although "1"
    // is inside "11"; the second 1 clashes; then 25 -> 14, 17 -> 10, 2 -> 2, 4 -> 3.
    engine::CurrentAnswer = 11;
    ScriptedClock clock({0, 0, 0, 25, 17, 2, 4});
    ChoiceList items;
    engine::FillAnswerChoices(items);
    EXPECT_EQ(items, (ChoiceList{"11", "1", "14", "10", "2", "3"}));
    EXPECT_TRUE(clock.scriptUsedUp());
}

struct CheckCase
{
    const char* name;
    std::int32_t answer;
    std::string_view text;
    bool right;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class Check : public AnswerChoices, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(Check, ReadsTheTextAsA32BitNumber)
{
    const CheckCase& c = GetParam();
    engine::CurrentAnswer = c.answer;
    EXPECT_EQ(engine::IsRightChoice(c.text), c.right);
}

// The empty and letters cases use answer 0 because a failed parse that yielded 0 would then pass
// as right. 4294967296 is 2^32, which would also become 0 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    AnswerChoices, Check,
    testing::Values(CheckCase{"equal", 21, "21", true}, CheckCase{"different", 21, "12", false},
                    CheckCase{"zero answer", 0, "0", true},
                    CheckCase{"design choice before any question", 0, "1", false},
                    CheckCase{"large answer", 1000000, "1000000", true},
                    CheckCase{"empty", 0, "", false}, CheckCase{"letters", 0, "abc", false},
                    CheckCase{"trailing garbage", 7, "7x", false},
                    CheckCase{"leading space", 7, " 7", false},
                    CheckCase{"beyond 32 bits", 0, "4294967296", false},
                    CheckCase{"far beyond 32 bits", 1, "99999999999999999999999", false}),
    NamedCase());

} // namespace
