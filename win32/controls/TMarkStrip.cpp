/*
 * Paints copies of one picture at the places PlaceOfMark gives, as many as VisibleMarks returns
 * for the count and the strip's width.
 */
#include "TMarkStrip.h"

#include "Marks.h"

namespace win {

void TMarkStrip::SetMarks(int count, const DibSection& mark, const SharpPicture& sharp)
{
    count_ = count;
    mark_ = &mark;
    sharp_ = &sharp;
    // A new mark of the same size would otherwise be shown with the old one's copy.
    scaled_ = DibSection();
    Invalidate();
}

void TMarkStrip::Paint(HDC dc, const RECT& rect) const
{
    if (!mark_ || !*mark_)
        return;
    const Scale& scale = appearance().scale();
    const int width = scale(mark_->width());
    const int height = scale(mark_->height());
    const DibSection& sharp = sharp_->At(scale.dpi(), width, height);
    if (!sharp && (scaled_.width() != width || scaled_.height() != height))
        scaled_ = ScaledOpaque(*mark_, width, height);
    // Takes the unscaled width; the places are scaled one by one below, and marks are numbered
    // from 1.
    const int visible = practice::VisibleMarks(count_, bounds().width);
    for (int k = 1; k <= visible; ++k) {
        const practice::MarkPlace place = practice::PlaceOfMark(k);
        const int x = rect.left + scale(place.x);
        const int y = rect.top + scale(place.y);
        DrawOpaque(dc, {x, y, x + width, y + height}, sharp ? sharp : scaled_);
    }
}

} // namespace win
