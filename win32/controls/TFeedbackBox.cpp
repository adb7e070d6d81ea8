#include "TFeedbackBox.h"

#include "SeeThrough.h"

#include <utility>

namespace win {

void TFeedbackBox::Clear()
{
    canvas_ = {};
    keyed_ = {};
    shown_ = DibSection();
    sharp_ = nullptr;
    Invalidate();
}

void TFeedbackBox::Draw(const DibSection& picture, const SharpPicture& sharp)
{
    sharp_ = &sharp;
    canvas_ = resources::DrawnOnFeedbackCanvas(std::move(canvas_), picture.ToPixels(),
                                               bounds().width, bounds().height);
    keyed_ = resources::WithSeeThroughColour(canvas_);
    shown_ = DibSection();
    Invalidate();
}

// The keyed canvas at the size shown: as it is at 96 dpi, and scaled nearest-neighbour, which
// keeps the see-through colour exact, only should the sharp picture be missing.
void TFeedbackBox::Rebuild(int width, int height) const
{
    shown_ = DibSection(width, height);
    if (!shown_)
        return;
    auto out = shown_.pixels().begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *out++ = keyed_.at(x * keyed_.width / width, y * keyed_.height / height);
}

void TFeedbackBox::Paint(HDC dc, const RECT& rect) const
{
    if (canvas_.empty())
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (const DibSection& sharp = sharp_->At(appearance().scale().dpi(), width, height)) {
        DrawBlended(dc, rect, sharp);
        return;
    }
    if (shown_.width() != width || shown_.height() != height)
        Rebuild(width, height);
    DrawBlended(dc, rect, shown_);
}

} // namespace win
