/*
 * Turns design heights into GDI fonts: FontSet scales each height in the layout to the dpi of its
 * Scale and hands it to CreatePixelFont, which also serves callers that already have a height in
 * device pixels.
 */
#include "Fonts.h"

#include "Layout.h"
#include "Text.h"

namespace win {

// A negative height asks for the character height without the internal leading.
Font CreatePixelFont(FontFace face, int pixelHeight)
{
    return Font(CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, face.charset,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, Widen(face.name).c_str()));
}

namespace {

Font MakeFont(FontFace face, int designHeight, const Scale& scale)
{
    // A design height of 16 at 144 dpi becomes 24 and reaches CreateFontW as -24.
    return CreatePixelFont(face, scale(designHeight));
}

} // namespace

FontSet::FontSet(const Scale& scale)
    : window(MakeFont(SongTi, layout::WindowFontHeight, scale)),
      equation(MakeFont(SongTi, layout::EquationFontHeight, scale)),
      choices(MakeFont(SongTi, layout::ChoiceFontHeight, scale)),
      button(MakeFont(SongTi, layout::ButtonFontHeight, scale)),
      range(MakeFont(RangeFace, layout::RangeFontHeight, scale))
{
}

} // namespace win
