/*
 * Checks how the text of the range box becomes a number from 1 to 1000, and how typing and
 * stepping are held to that. Reading is forgiving: any text gives a range, with 1 for what is no
 * number. Typing is stricter: single characters are filtered first, then the whole text is graded
 * as complete, unfinished or refused. Stepping starts from the number that reading gives, so all
 * of these have to agree on what a text stands for.
 */
#include "CaseName.h"
#include "Range.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// One text of the box and the range it must give; the text is UTF-16, so full-width digits and
// wide spaces take one unit each.
struct RangeCase
{
    const char* name;
    std::u16string text;
    std::int32_t range;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RangeFromText : public testing::TestWithParam<RangeCase>
{
};

TEST_P(RangeFromText, ReadsTheBox)
{
    EXPECT_EQ(practice::RangeFromText(GetParam().text), GetParam().range);
}

// Numbers over the top give 1000, even when they don't fit in 32 or 64 bits, so a large value must
// not wrap round to a small one. A run too long for any number counts as over the top only without
// a sign: with a plus or a minus in front it gives 1. Spaces are dropped at the ends but not
// inside, so "1 2" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Range, RangeFromText,
    testing::Values(
        RangeCase{"design value", u"5", 5}, RangeCase{"lowest", u"1", 1},
        RangeCase{"highest", u"1000", 1000}, RangeCase{"leading zeros", u"007", 7},
        RangeCase{"plus sign", u"+5", 5},
        // Below the range, and over it
        RangeCase{"zero", u"0", 1}, RangeCase{"minus zero", u"-0", 1},
        RangeCase{"negative", u"-5", 1}, RangeCase{"just over", u"1001", 1000},
        RangeCase{"over 32 bits", u"2147483648", 1000},
        RangeCase{"largest 64-bit number", u"9223372036854775807", 1000},
        // A digit run too long for any number
        RangeCase{"digit run too long", u"99999999999999999999", 1000},
        RangeCase{"10,000 digits", std::u16string(10000, u'8'), 1000},
        RangeCase{"zeros before a long run", u"00000000000000000000000000005", 5},
        RangeCase{"plus before a digit run too long", u"+99999999999999999999", 1},
        RangeCase{"minus before a digit run too long", u"-99999999999999999999", 1},
        // No number
        RangeCase{"empty", u"", 1}, RangeCase{"only spaces", u"   ", 1},
        RangeCase{"letters", u"abc", 1}, RangeCase{"trailing letter", u"12a", 1},
        RangeCase{"exponent", u"1e3", 1}, RangeCase{"only a sign", u"-", 1},
        RangeCase{"Arabic-Indic digit", u"\u0663", 1}, RangeCase{"decimal point", u"2.5", 1},
        RangeCase{"group separator", u"1,000", 1},
        // Full-width digits, as an input method in full-width mode types them
        RangeCase{"full-width digits", u"\uff11\uff12", 12},
        RangeCase{"full-width fifty", u"\uff15\uff10", 50},
        RangeCase{"full-width and ASCII digits", u"1\uff10", 10},
        RangeCase{"full-width top of the range", u"\uff11\uff10\uff10\uff10", 1000},
        RangeCase{"full-width past the top", u"\uff19\uff19\uff19\uff19\uff19", 1000},
        RangeCase{"full-width zero", u"\uff10", 1},
        RangeCase{"full-width in ideographic spaces", u"\u3000\uff15\uff10\u3000", 50},
        RangeCase{"full-width colon after digits", u"5\uff1a", 1},
        // Spaces
        RangeCase{"spaces around", u" 7 ", 7}, RangeCase{"tab and newline", u"\t7\n", 7},
        RangeCase{"ideographic space", u"\u30007\u3000", 7},
        RangeCase{"no-break space", u"\u00a07", 7}, RangeCase{"space inside", u"1 2", 1},
        RangeCase{"space after the sign", u"- 5", 1}),
    NamedCase());

TEST(AsciiDigits, TurnsOnlyFullWidthDigitsIntoAscii)
{
    // U+FF0F and U+FF1A stand just outside the full-width digits.
    EXPECT_EQ(practice::AsciiDigits(u"a\uff0f\uff10\uff19\uff1a 7\u0663"),
              u"a\uff0f09\uff1a 7\u0663");
    EXPECT_EQ(practice::AsciiDigits(u""), u"");
}

TEST(TypedRangeCharacter, TakesDigitsAndPlusDropsSpacesAndRefusesTheRest)
{
    struct Case
    {
        char16_t typed;
        // Nullopt refuses the character, while an empty text accepts it and types nothing; spaces
        // rely on that difference.
        std::optional<std::u16string_view> as;
    };
    // Full-width digits come out as ASCII ones, but the full-width plus is refused although the
    // ASCII plus is taken. The neighbours of the digits in both sets, such as '/' and ':', guard
    // the ends of the digit ranges.
    const Case cases[] = {
        {u'0', u"0"},      {u'7', u"7"},      {u'9', u"9"},    {u'+', u"+"},     {u'\uff10', u"0"},
        {u'\uff15', u"5"}, {u'\uff19', u"9"}, {u' ', u""},     {u'\u3000', u""}, {u'\u00a0', u""},
        {u'-', {}},        {u'\uff0f', {}},   {u'\uff1a', {}}, {u'\uff0b', {}},  {u'a', {}},
        {u'e', {}},        {u'.', {}},        {u',', {}},      {u'\u0663', {}},  {u'/', {}},
        {u':', {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(practice::TypedRangeCharacter(c.typed), c.as) << "U+" << std::hex << int(c.typed);
}

TEST(CheckTypedRange, HoldsUpToFourCharactersUntilTheBoxClampsThem)
{
    using practice::TypedRange;
    struct Case
    {
        std::u16string_view taken;
        TypedRange as;
    };
    // Unfinished marks a text that may stand while typing though it is no range yet: empty, a lone
    // plus, 0, or up to four digits over 1000. The limit counts characters, not digits, so "+999"
    // is complete and "+1000", with five, is refused even though its value is in range. A plus may
    // stand only in front.
    const Case cases[] = {
        {u"5", TypedRange::Complete},      {u"1000", TypedRange::Complete},
        {u"+5", TypedRange::Complete},     {u"007", TypedRange::Complete},
        {u"", TypedRange::Unfinished},     {u"+", TypedRange::Unfinished},
        {u"0", TypedRange::Unfinished},    {u"1001", TypedRange::Unfinished},
        {u"9999", TypedRange::Unfinished}, {u"+999", TypedRange::Complete},
        {u"12345", TypedRange::Refused},   {u"+1000", TypedRange::Refused},
        {u"1+2", TypedRange::Refused},     {u"++5", TypedRange::Refused},
        {u"-5", TypedRange::Refused},      {u"1 2", TypedRange::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(practice::CheckTypedRange(c.taken), c.as)
            << std::string(c.taken.begin(), c.taken.end());
}

// The whole text after a change, however it came: "1+2" would read as range 1.
TEST(TakeRangeText, ChecksTheWholeTextAfterEachChange)
{
    using practice::TypedRange;
    struct Case
    {
        std::u16string_view text;
        TypedRange as;
        std::u16string_view taken;
        // Counts the spaces removed before the first kept character, not those after the last: one
        // space on each side of 50 gives 1, and a text of two spaces gives 2.
        std::size_t droppedInFront;
    };
    // A refused text comes back with nothing taken and a count of 0, so those two fields say
    // nothing about where it went wrong.
    const Case cases[] = {
        {u"42", TypedRange::Complete, u"42", 0},       {u"", TypedRange::Unfinished, u"", 0},
        {u"9999", TypedRange::Unfinished, u"9999", 0}, {u"+7", TypedRange::Complete, u"+7", 0},
        {u" 7", TypedRange::Complete, u"7", 1},        {u"　５０ ", TypedRange::Complete, u"50", 1},
        {u"  ", TypedRange::Unfinished, u"", 2},       {u"1+2", TypedRange::Refused, u"", 0},
        {u"abc", TypedRange::Refused, u"", 0},         {u"1 2", TypedRange::Refused, u"", 0},
        {u"-5", TypedRange::Refused, u"", 0},          {u"12345", TypedRange::Refused, u"", 0},
        {u"5：", TypedRange::Refused, u"", 0},
    };
    for (const Case& c : cases) {
        const practice::RangeEdit edit = practice::TakeRangeText(c.text);
        // Cuts each UTF-16 unit down to a char, which is enough for a label; non-ASCII texts won't
        // be readable in it.
        const std::string name(c.text.begin(), c.text.end());
        EXPECT_EQ(edit.as, c.as) << name;
        EXPECT_EQ(edit.taken, c.taken) << name;
        EXPECT_EQ(edit.droppedInFront, c.droppedInFront) << name;
    }
}

TEST(SteppedRange, StepsFromWhatTheTextStandsForWithinTheRange)
{
    // The text is read and clamped before the step, and the sum is clamped again. "9999" therefore
    // steps down from 1000 to 999, "abc" counts as 1 and steps up to 2, and a step of 0 just
    // clamps.
    EXPECT_EQ(practice::SteppedRange(u"5", 1), 6);
    EXPECT_EQ(practice::SteppedRange(u"5", -1), 4);
    EXPECT_EQ(practice::SteppedRange(u"1000", 1), 1000);
    EXPECT_EQ(practice::SteppedRange(u"1", -1), 1);
    EXPECT_EQ(practice::SteppedRange(u"1001", 0), 1000);
    EXPECT_EQ(practice::SteppedRange(u"9999", -1), 999);
    EXPECT_EQ(practice::SteppedRange(u"abc", 1), 2);
}

TEST(SteppedRange, EachStepperMovesByOneWithinTheRange)
{
    struct Case
    {
        std::u16string_view text;
        // A reference to the stepper that the practice code defines, so the test follows its real
        // step: +1 for RangeUp and -1 for RangeDown.
        const practice::RangeStepper& stepper;
        std::int32_t range;
    };
    // Empty text reads as 1, so stepping up gives 2. At 1 and at 1000 a step outwards stays put.
    const Case cases[] = {
        {u"5", practice::RangeUp, 6},        {u"5", practice::RangeDown, 4},
        {u"1", practice::RangeDown, 1},      {u"2", practice::RangeDown, 1},
        {u"1000", practice::RangeUp, 1000},  {u"999", practice::RangeUp, 1000},
        {u"9999", practice::RangeDown, 999}, {u"", practice::RangeUp, 2},
        {u"abc", practice::RangeDown, 1},    {u"\uff15\uff10", practice::RangeUp, 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(practice::SteppedRange(c.text, c.stepper.step), c.range)
            << std::string(c.text.begin(), c.text.end()) << " " << c.stepper.step;
}

} // namespace
