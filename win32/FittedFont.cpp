#include "FittedFont.h"

#include "Fit.h"
#include "Handles.h"
#include "Text.h"

#include <algorithm>
#include <string>

namespace win {
namespace {

// The advance of `text`, widened by ink that reaches past its first or last character.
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
    const int before = std::max(0, -first.abcA);
    const int after = std::max(0, -last.abcC);
    return place == TextPlace::Centred ? size.cx + 2 * std::max(before, after)
                                       : before + size.cx + after;
}

} // namespace

int FittingPixelHeight(FontFace face, std::wstring_view text, int designHeight, int room,
                       TextPlace place)
{
    const MemoryDc dc;
    const auto measure = [&](std::string_view utf8, int height) {
        const Font font = CreatePixelFont(face, height);
        const Selection selected(dc.get(), font.get());
        return NeededWidth(dc.get(), Widen(utf8), place);
    };
    return practice::FittingHeight(Narrow(text), designHeight, room, measure);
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
