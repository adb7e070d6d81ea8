/*
 * Fills its rectangle with the sharp picture for the dpi if there is one, else with a cached
 * scaled copy, or with the button face while no picture is set.
 */
#include "TBackground.h"

#include "Container.h"

namespace win {

void TBackground::SetPicture(DibSection picture)
{
    picture_ = std::move(picture);
    // Paint would reuse the old picture's copy at an unchanged size.
    scaled_ = DibSection();
    Invalidate();
}

void TBackground::Paint(HDC dc, const RECT& rect) const
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!picture_) {
        FillFace(dc, rect);
        return;
    }
    if (sharp_)
        if (const DibSection& sharp = sharp_->At(appearance().scale().dpi(), width, height)) {
            DrawOpaque(dc, rect, sharp);
            return;
        }
    if (scaled_.width() != width || scaled_.height() != height)
        scaled_ = ScaledOpaque(picture_, width, height);
    DrawOpaque(dc, rect, scaled_);
}

} // namespace win
