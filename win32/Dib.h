#pragma once

#include "Handles.h"
#include "Pixels.h"

#include <cstdint>
#include <span>
#include <utility>

namespace win {

// A 32-bit top-down DIB section: pixels 0xAARRGGBB that GDI can draw and the program
// can read and write in place.
class DibSection
{
public:
    DibSection() = default;
    DibSection(int width, int height); // all pixels 0
    static DibSection FromPixels(const resources::Pixels& pixels);
    DibSection(DibSection&& other) noexcept { *this = std::move(other); }
    DibSection& operator=(DibSection&& other) noexcept
    {
        bitmap_ = std::move(other.bitmap_);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bits_ = std::exchange(other.bits_, nullptr);
        return *this;
    }

    explicit operator bool() const { return bits_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    HBITMAP get() const { return bitmap_.get(); }
    std::span<std::uint32_t> pixels() { return {bits_, Count()}; }
    std::span<const std::uint32_t> pixels() const { return {bits_, Count()}; }
    std::uint32_t at(int x, int y) const
    {
        return bits_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }
    resources::Pixels ToPixels() const
    {
        return {width_, height_, {pixels().begin(), pixels().end()}};
    }

private:
    std::size_t Count() const { return bits_ ? std::size_t(width_) * std::size_t(height_) : 0; }

    Bitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t* bits_ = nullptr;
};

// Draws an opaque picture into dest, scaled with HALFTONE when the sizes differ.
void DrawOpaque(HDC dc, const RECT& dest, const DibSection& picture);

// Draws a picture with premultiplied alpha into dest.
void DrawBlended(HDC dc, const RECT& dest, const DibSection& picture);

// An opaque picture scaled to width x height with HALFTONE (the background, the marks).
DibSection ScaledOpaque(const DibSection& picture, int width, int height);

// A picture with alpha scaled smoothly and premultiplied, ready for DrawBlended.
DibSection ScaledPremultiplied(const DibSection& picture, int width, int height);

} // namespace win
