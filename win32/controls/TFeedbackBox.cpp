#include "TFeedbackBox.h"

#include <algorithm>

namespace win {
namespace {

constexpr std::uint32_t Opaque = 0xff000000u;
constexpr std::uint32_t White = 0xffffffffu;
constexpr std::uint32_t ColourBits = 0x00ffffffu;

} // namespace

void TFeedbackBox::Clear()
{
    canvas_.clear();
    shown_ = DibSection();
    Invalidate();
}

void TFeedbackBox::Draw(const DibSection& picture)
{
    const int width = bounds().width;
    const int height = bounds().height;
    if (canvas_.empty())
        canvas_.assign(std::size_t(width) * std::size_t(height), White);
    const int rows = std::min(height, picture.height());
    const int columns = std::min(width, picture.width());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            canvas_[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                picture.at(x, y) | Opaque;
    shown_ = DibSection();
    Invalidate();
}

// Nearest-neighbour scaling keeps the see-through colour exact at every dpi.
void TFeedbackBox::Rebuild(int width, int height) const
{
    shown_ = DibSection(width, height);
    if (!shown_)
        return;
    const int canvasWidth = bounds().width;
    const int canvasHeight = bounds().height;
    const std::uint32_t key =
        canvas_[std::size_t(canvasHeight - 1) * std::size_t(canvasWidth)] & ColourBits;
    auto out = shown_.pixels().begin();
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(y * canvasHeight / height) * std::size_t(canvasWidth);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = canvas_[row + std::size_t(x * canvasWidth / width)];
            *out++ = (pixel & ColourBits) == key ? 0 : pixel | Opaque;
        }
    }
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
