#include "Marks.h"

#include <algorithm>

namespace practice {

MarkPlace PlaceOfMark(int k)
{
    if (k <= MarksPerRow)
        return {MarkPitch * k, 0};
    return {MarkPitch * (k - MarksPerRow), MarkPitch};
}

int VisibleMarks(int count, int stripWidth)
{
    if (count <= 0 || stripWidth <= 0)
        return 0;
    // The second row starts again one pitch in, so its last mark that starts inside
    // the strip is the last one seen.
    const int startsInsideRow = (stripWidth - 1) / MarkPitch;
    return std::min(count, MarksPerRow + startsInsideRow);
}

} // namespace practice
