#pragma once

#include "Pixels.h"

#include <cstdint>

namespace resources {

// The colour a feedback picture shows see-through: that of its bottom-left pixel, alpha
// aside, as 0x00RRGGBB.
std::uint32_t SeeThroughColour(const Pixels& picture);

// The picture with each pixel of its see-through colour cleared to 0, which shows what
// lies behind, and every other pixel made opaque.
Pixels WithSeeThroughColour(Pixels picture);

// The feedback box's canvas, width × height, once `picture` is drawn opaque at its
// top-left corner: the first picture (on an empty canvas) goes onto white, so that white
// is what WithSeeThroughColour clears; a later one goes over what the canvas holds.
Pixels DrawnOnFeedbackCanvas(Pixels canvas, const Pixels& picture, int width, int height);

} // namespace resources
