/*
 * Checks where the k-th mark is placed and how many marks of a count show in a strip of a given
 * width, against tables of fixed results.
 */
#include "Marks.h"

#include <gtest/gtest.h>

namespace {

TEST(Marks, TenToARowAndTheSecondRowBelow)
{
    struct Case
    {
        int k;
        int x;
        int y;
    };
    // Marks step by 34, and mark 11 starts the second row back at x = 34. No third row follows:
    // mark 21 carries on to the right, at 34 * (21 - 10) = 374.
    const Case cases[] = {
        {1, 34, 0},    {2, 68, 0},    {10, 340, 0},  {11, 34, 34},
        {20, 340, 34}, {21, 374, 34}, {22, 408, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const practice::MarkPlace place = practice::PlaceOfMark(c.k);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
}

TEST(Marks, OnlyMarksThatStartInsideTheStripAreDrawn)
{
    struct Case
    {
        int count;
        int width;
        int visible;
    };
    const Case cases[] = {
        // The question's strips are 405 wide: mark 21 at x = 374 is the last seen.
        {0, 405, 0},
        {-3, 405, 0},
        {3, 405, 3},
        {10, 405, 10},
        {11, 405, 11},
        {21, 405, 21},
        {22, 405, 21},
        {1000, 405, 21},
        // Mark 22 would start at x = 408, just outside a 408-wide strip.
        {22, 408, 21},
        {22, 409, 22},
        {5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " marks, width " << c.width);
        // A negative count gives 0, as an empty one does.
        EXPECT_EQ(practice::VisibleMarks(c.count, c.width), c.visible);
    }
}

} // namespace
