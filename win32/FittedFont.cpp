#include "FittedFont.h"

#include "Fit.h"
#include "Handles.h"

namespace win {
namespace {

// GDI measures 宋体 created at -height (CreateFontW) selected into a memory DC: the
// advance is GetTextExtentPoint32W's cx for the UTF-16 text, and the ink reaches past it
// by any negative A width of the first character or C width of the last
// (GetCharABCWidthsW).
int NeededWidth(HDC dc, std::wstring_view text, TextPlace place)
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), int(text.size()), &size);
    ABC first{};
    ABC last{};
    if (!GetCharABCWidthsW(dc, text.front(), text.front(), &first) ||
        !GetCharABCWidthsW(dc, text.back(), text.back(), &last))
        return size.cx;
    return practice::NeededWidth(size.cx, first.abcA, size.cx - last.abcC, place);
}

} // namespace

// Called when a number's text is set, never while painting: the label keeps the font made
// at this height until its text changes, and draws it lowered by the difference of the
// DigitMiddle()s so that the digits' middle stays where the design size puts it.
int FittingPixelHeight(FontFace face, std::wstring_view text, int designHeight, int room,
                       TextPlace place)
{
    const MemoryDc dc;
    const auto widthAt = [&](int height) {
        const Font font = CreatePixelFont(face, height);
        const Selection selected(dc.get(), font.get());
        return NeededWidth(dc.get(), text, place);
    };
    return practice::FittingHeight(designHeight, room, widthAt);
}

int DigitMiddle(HFONT font)
{
    const MemoryDc dc;
    const Selection selected(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    GLYPHMETRICS glyph{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (GetGlyphOutlineW(dc.get(), L'0', GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR)
        return metrics.tmAscent / 2;
    return metrics.tmAscent - glyph.gmptGlyphOrigin.y + int(glyph.gmBlackBoxY) / 2;
}

} // namespace win
