/*
 * Keys one colour of a picture to transparent and composes pictures on a canvas, working directly
 * on 0xAARRGGBB values.
 */
#include "SeeThrough.h"

#include <algorithm>
#include <vector>

namespace resources {
namespace {

constexpr std::uint32_t Opaque = 0xff000000u;
constexpr std::uint32_t ColourBits = 0x00ffffffu;
constexpr std::uint32_t White = 0xffffffffu;

} // namespace

std::uint32_t SeeThroughColour(const Pixels& picture)
{
    // Needs a non-empty picture, since a height of 0 would index row -1; WithSeeThroughColour
    // checks that first.
    return picture.at(0, picture.height - 1) & ColourBits;
}

Pixels WithSeeThroughColour(Pixels picture)
{
    if (picture.empty())
        return picture;
    const std::uint32_t key = SeeThroughColour(picture);
    // The key was read before this loop because the loop overwrites the bottom-left pixel too.
    // With key 0x00ffffff, 0xffffffff becomes 0 and 0x00102030 becomes 0xff102030.
    for (std::uint32_t& pixel : picture.argb)
        pixel = (pixel & ColourBits) == key ? 0 : pixel | Opaque;
    return picture;
}

Pixels DrawnOnFeedbackCanvas(Pixels canvas, const Pixels& picture, int width, int height)
{
    if (canvas.empty())
        canvas = {width, height, std::vector(std::size_t(width) * std::size_t(height), White)};
    // Only the overlap is drawn, so a larger picture is cropped and a smaller one leaves the rest
    // of the canvas untouched.
    const int rows = std::min(canvas.height, picture.height);
    const int columns = std::min(canvas.width, picture.width);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            canvas.argb[std::size_t(y) * std::size_t(canvas.width) + std::size_t(x)] =
                picture.at(x, y) | Opaque;
    return canvas;
}

} // namespace resources
