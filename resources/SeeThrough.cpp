#include "SeeThrough.h"

namespace resources {
namespace {

constexpr std::uint32_t Opaque = 0xff000000u;
constexpr std::uint32_t ColourBits = 0x00ffffffu;

} // namespace

std::uint32_t SeeThroughColour(const Pixels& picture)
{
    return picture.at(0, picture.height - 1) & ColourBits;
}

Pixels WithSeeThroughColour(Pixels picture)
{
    if (picture.empty())
        return picture;
    const std::uint32_t key = SeeThroughColour(picture);
    for (std::uint32_t& pixel : picture.argb)
        pixel = (pixel & ColourBits) == key ? 0 : pixel | Opaque;
    return picture;
}

} // namespace resources
