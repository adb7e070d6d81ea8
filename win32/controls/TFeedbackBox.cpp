#include "TFeedbackBox.h"

#include "SeeThrough.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace win {
namespace {

constexpr std::uint32_t Opaque = 0xff000000u;
constexpr std::uint32_t White = 0xffffffffu;

} // namespace

void TFeedbackBox::Clear()
{
    canvas_ = {};
    keyed_ = {};
    shown_ = DibSection();
    Invalidate();
}

void TFeedbackBox::Draw(const DibSection& picture)
{
    const int width = bounds().width;
    const int height = bounds().height;
    if (canvas_.empty())
        canvas_ = {width, height, std::vector(std::size_t(width) * std::size_t(height), White)};
    const int rows = std::min(height, picture.height());
    const int columns = std::min(width, picture.width());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            canvas_.argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                picture.at(x, y) | Opaque;
    keyed_ = resources::WithSeeThroughColour(canvas_);
    shown_ = DibSection();
    Invalidate();
}

// Nearest-neighbour scaling keeps the see-through colour exact at every dpi.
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
    if (shown_.width() != width || shown_.height() != height)
        Rebuild(width, height);
    DrawBlended(dc, rect, shown_);
}

} // namespace win
