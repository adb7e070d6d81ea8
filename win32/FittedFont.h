#pragma once

#include "Fit.h"
#include "Fonts.h"

#include <string_view>

namespace win {

using practice::TextPlace;

// The pixel height at which `text` in `face` fits `room` device pixels: designHeight when
// it fits there, else the largest smaller height that does (the shared fitting rule,
// measured with GDI).
int FittingPixelHeight(FontFace face, std::wstring_view text, int designHeight, int room,
                       TextPlace place);

// From the top of a line drawn in `font` to the middle of its digits' ink.
int DigitMiddle(HFONT font);

} // namespace win
