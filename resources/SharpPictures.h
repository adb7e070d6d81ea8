#pragma once

#include "Pixels.h"

#include <string_view>

// The pictures that come in larger versions for denser screens, and the one rule for which
// stored picture a screen of a given scale is drawn from.
namespace resources {

enum class Picture
{
    Yes,
    No,
    Light,
    Background,
    Glyph
};

// One stored picture and how many times the design's size it is drawn at.
struct StoredPicture
{
    std::string_view name;
    std::string_view type;
    int factor = 1;
};

// The stored picture that `picture` is shown from on a screen of `ratio` pixels per design
// pixel: the 1x one up to 100 %, else the smallest larger one at least as dense as the
// screen (2x up to 200 %, 3x up to 300 %), so that it is only ever reduced. Above 300 %
// the 3x one is the largest there is.
StoredPicture PictureFor(Picture picture, double ratio);

// `source` reduced to width x height by an area filter: each pixel is the mean of the
// part of the source it covers, in premultiplied alpha. The pixels come back premultiplied
// (for an opaque picture the same thing). Enlarging with it repeats pixels.
Pixels Reduced(const Pixels& source, int width, int height);

} // namespace resources
