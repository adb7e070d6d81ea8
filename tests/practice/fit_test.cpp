/*
 * Checks how the height of a number is reduced until it fits its room, and how much width a text
 * needs once its ink is counted. Two simple width functions take the place of fonts, so the
 * results do not depend on installed ones. FittingHeight is tested against fixed heights and
 * against LargestFittingHeight, a plain search that serves as the reference.
 */
#include "Fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int Design = 67;

// Half-width digits that scale smoothly with the height, as an outline font would.
int Smooth(std::string_view text, int height)
{
    // Rounding up matters at the edge: "970" takes 72 at height 48 but 73.5, so 74, at height 49.
    return int(std::ceil(double(text.size()) * height / 2.0));
}

// Each digit's advance snapped to whole pixels, with ink 2 pixels past the advance, as a
// hinted font gives: the width grows in uneven steps.
int Hinted(std::string_view text, int height)
{
    // Heights 48 and 49 both give an advance of 25, so "970" is 77 wide at either, and 80 at
    // height 50.
    return int(text.size()) * int(std::lround(height * 0.52)) + 2;
}

using TextWidth = int (*)(std::string_view text, int height);

practice::WidthAt WidthOf(std::string_view text, TextWidth width)
{
    // The view is copied but not its characters, so the text must outlive the returned function.
    return [=](int height) { return width(text, height); };
}

// What the rule promises, found the slow way.
int LargestFittingHeight(int room, const practice::WidthAt& widthAt)
{
    for (int height = Design; height > practice::MinFittingHeight; --height)
        if (widthAt(height) <= room)
            return height;
    // The minimum is returned without measuring, even when the text is wider than the room.
    return practice::MinFittingHeight;
}

TEST(FittingHeight, ShrinksOnlyNumbersThatDoNotFit)
{
    struct Case
    {
        const char* text;
        int room;
        int height;
    };
    const Case cases[] = {
        {"5", practice::OperandRoom, Design},
        {"99", practice::OperandRoom, Design},
        {"99", 67, Design}, // exactly as wide as its room
        {"", practice::OperandRoom, Design},
        {"970", practice::OperandRoom, 48},
        {"1000", practice::OperandRoom, 36},
        {"1000", practice::AnswerRoom, Design},
        {"184300", practice::AnswerRoom, 53},
        {"1000000", practice::AnswerRoom, 45},
        {"1000000", 0, practice::MinFittingHeight},
        {"1000000", -5, practice::MinFittingHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
        EXPECT_EQ(practice::FittingHeight(Design, c.room, WidthOf(c.text, Smooth)), c.height);
    }
}

TEST(FittingHeight, FindsTheLargestHeightThatFitsForUnevenWidths)
{
    for (const TextWidth width : {Smooth, Hinted})
        for (const std::string text : {"7", "42", "970", "1000", "55555", "184300", "1000000"})
            for (const int room : {1, 10, 35, 36, 37, 72, 73, 74, 159, 160, 161, 400}) {
                SCOPED_TRACE(text + " in " + std::to_string(room));
                const practice::WidthAt widthAt = WidthOf(text, width);
                EXPECT_EQ(practice::FittingHeight(Design, room, widthAt),
                          LargestFittingHeight(room, widthAt));
            }
}

TEST(NeededWidth, WidensTheAdvanceByTheInkPastItOnTheClippedSides)
{
    using practice::TextPlace;
    struct Case
    {
        const char* name;
        // Ink positions are measured from the text's start, so a negative inkLeft lies before it,
        // and the right overhang is inkRight - advance. For -3 and 42 at advance 40 the overhangs
        // are 3 and 2: that needs 45 from the left, but 40 + 2 * 3 = 46 centred, where both sides
        // get the larger one.
        double advance, inkLeft, inkRight;
        TextPlace place;
        int needed;
    };
    const Case cases[] = {
        {"ink inside the advance", 40, 2, 38, TextPlace::FromLeft, 40},
        {"ink past both sides", 40, -3, 42, TextPlace::FromLeft, 45},
        {"centred: the larger overhang twice", 40, -3, 42, TextPlace::Centred, 46},
        {"centred, ink only past the right", 40, 0, 41, TextPlace::Centred, 42},
        {"fractions round up", 40.2, -0.5, 40, TextPlace::FromLeft, 41},
        {"no text", 0, 0, 0, TextPlace::Centred, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(practice::NeededWidth(c.advance, c.inkLeft, c.inkRight, c.place), c.needed)
            << c.name;
}

} // namespace
