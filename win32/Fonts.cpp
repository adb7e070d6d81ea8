#include "Fonts.h"

#include "Layout.h"

namespace win {
namespace {

// A negative height asks for the character height without the internal leading.
Font MakeFont(const wchar_t* face, int designHeight, BYTE charset, const Scale& scale)
{
    return Font(CreateFontW(-scale(designHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, face));
}

constexpr wchar_t SongTi[] = L"宋体";

} // namespace

FontSet::FontSet(const Scale& scale)
    : window(MakeFont(SongTi, layout::WindowFontHeight, GB2312_CHARSET, scale)),
      equation(MakeFont(SongTi, layout::EquationFontHeight, GB2312_CHARSET, scale)),
      choices(MakeFont(SongTi, layout::ChoiceFontHeight, GB2312_CHARSET, scale)),
      button(MakeFont(SongTi, layout::ButtonFontHeight, GB2312_CHARSET, scale)),
      range(MakeFont(L"MS Sans Serif", layout::RangeFontHeight, DEFAULT_CHARSET, scale))
{
}

} // namespace win
