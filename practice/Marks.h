#pragma once

namespace practice {

// Counting marks: one light bulb per unit of an operand, ten to a row, the second row
// below the first; the leftmost pitch of a strip stays empty.
inline constexpr int MarkPitch = 34;
inline constexpr int MarksPerRow = 10;

struct MarkPlace
{
    int x = 0;
    int y = 0;
};

// Top-left corner of mark k (counting from 1) inside its strip.
MarkPlace PlaceOfMark(int k);

// How many of `count` marks, counting from the first, a strip `stripWidth` pixels wide
// draws: the marks after the last one that starts inside it would not be seen.
int VisibleMarks(int count, int stripWidth);

} // namespace practice
