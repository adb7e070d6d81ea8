#pragma once

#include "Fonts.h"

#include <string_view>

namespace win {

// How a text stands in its place: centred splits any ink overhang over both sides.
enum class TextPlace
{
    Centred,
    FromLeft
};

// The pixel height at which `text` in `face` fits `room` device pixels: designHeight when
// it fits there, else the largest smaller height that does (the shared fitting rule,
// measured with GDI).
int FittingPixelHeight(FontFace face, std::wstring_view text, int designHeight, int room,
                       TextPlace place);

// From the top of a line drawn in `font` to the middle of its digits' ink.
int DigitMiddle(HFONT font);

} // namespace win
