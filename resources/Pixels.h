#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resources {

// A decoded picture: rows top down, each pixel 0xAARRGGBB (alpha 0xff where the picture
// has none).
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const
    {
        return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// A decoded picture, or why it could not be decoded.
struct DecodedPicture
{
    Pixels pixels;
    std::string error; // empty when pixels hold the picture

    bool ok() const { return !pixels.empty(); }
};

} // namespace resources
