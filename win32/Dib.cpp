/*
 * Holds pictures as 32-bit DIB sections, memory that both GDI and the program can reach, and
 * scales and draws them. Opaque pictures go through GDI's HALFTONE stretching. Pictures with alpha
 * are resampled here and come out premultiplied, the form DrawBlended needs, so
 * ScaledPremultiplied has to run before it on a picture with plain alpha.
 */
#include "Dib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace win {
namespace {

BITMAPINFO TopDownInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, which at() relies on. At 32 bits a row
    // needs no padding, so the pixels are one unbroken run.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Scales each colour channel by alpha, with 127 added to round to the nearest value: 0x80FF0000
// has alpha 128, and (255 * 128 + 127) / 255 = 128 gives 0x80800000.
std::uint32_t Premultiplied(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    const auto channel = [a, argb](int shift) {
        return ((((argb >> shift) & 0xffu) * a + 127u) / 255u) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

// Bilinear sample of premultiplied channels at (fx, fy) in source pixel coordinates.
std::uint32_t Sample(const DibSection& source, double fx, double fy)
{
    // Coordinates beyond the edge repeat the edge pixel: fx = -0.25 gives x0 = 0 and a weight wx
    // of 0.
    const int x0 = std::clamp(int(std::floor(fx)), 0, source.width() - 1);
    const int y0 = std::clamp(int(std::floor(fy)), 0, source.height() - 1);
    const int x1 = std::min(x0 + 1, source.width() - 1);
    const int y1 = std::min(y0 + 1, source.height() - 1);
    const double wx = std::clamp(fx - x0, 0.0, 1.0);
    const double wy = std::clamp(fy - y0, 0.0, 1.0);
    // Premultiplying before mixing keeps the colour of transparent pixels from bleeding into the
    // edges.
    const std::array corners{Premultiplied(source.at(x0, y0)), Premultiplied(source.at(x1, y0)),
                             Premultiplied(source.at(x0, y1)), Premultiplied(source.at(x1, y1))};
    const std::array weights{(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double sum = 0;
        for (std::size_t i = 0; i < corners.size(); ++i)
            sum += weights[i] * double((corners[i] >> shift) & 0xffu);
        out |= std::uint32_t(std::lround(sum)) << shift;
    }
    return out;
}

} // namespace

DibSection::DibSection(int width, int height)
{
    // On a bad size or a failed allocation the object stays empty and tests false, since the size
    // and bits_ are set only after success.
    if (width <= 0 || height <= 0)
        return;
    const BITMAPINFO info = TopDownInfo(width, height);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits)
        return;
    width_ = width;
    height_ = height;
    bits_ = static_cast<std::uint32_t*>(bits);
    std::memset(bits_, 0, Count() * sizeof(std::uint32_t));
}

DibSection DibSection::FromPixels(const resources::Pixels& pixels)
{
    DibSection dib(pixels.width, pixels.height);
    // A pixel count that doesn't match the size is not copied, which leaves a blank picture, not
    // an empty object.
    if (dib && pixels.argb.size() == dib.Count())
        std::copy(pixels.argb.begin(), pixels.argb.end(), dib.bits_);
    return dib;
}

void DrawOpaque(HDC dc, const RECT& dest, const DibSection& picture)
{
    if (!picture)
        return;
    const BITMAPINFO info = TopDownInfo(picture.width(), picture.height());
    const int width = dest.right - dest.left;
    const int height = dest.bottom - dest.top;
    SavedDc saved(dc);
    if (width != picture.width() || height != picture.height()) {
        SetStretchBltMode(dc, HALFTONE);
        // HALFTONE needs the brush origin set again after the mode is chosen, or its pattern may
        // be misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    StretchDIBits(dc, dest.left, dest.top, width, height, 0, 0, picture.width(), picture.height(),
                  picture.pixels().data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawBlended(HDC dc, const RECT& dest, const DibSection& picture)
{
    if (!picture)
        return;
    MemoryDc source(dc);
    // Declared after source, so it is destroyed first, while the DC still exists.
    Selection selected(source.get(), picture.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
               source.get(), 0, 0, picture.width(), picture.height(), blend);
}

DibSection ScaledOpaque(const DibSection& picture, int width, int height)
{
    DibSection scaled(width, height);
    if (!scaled || !picture)
        return scaled;
    MemoryDc dc;
    Selection selected(dc.get(), scaled.get());
    DrawOpaque(dc.get(), {0, 0, width, height}, picture);
    // GDI may batch its drawing; the flush finishes it before the caller reads the pixels
    // directly.
    GdiFlush();
    return scaled;
}

DibSection ScaledPremultiplied(const DibSection& picture, int width, int height)
{
    DibSection scaled(width, height);
    if (!scaled || !picture)
        return scaled;
    // Pixel centres map onto pixel centres.
    const double sx = double(picture.width()) / width;
    // For 4 pixels onto 2, a step of 2 puts the samples at 0.5 and 2.5, midway between pixels 0
    // and 1 and pixels 2 and 3.
    const double sy = double(picture.height()) / height;
    auto out = scaled.pixels().begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *out++ = Sample(picture, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5);
    return scaled;
}

} // namespace win
