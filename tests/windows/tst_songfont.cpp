// The session's font set-up: 宋体 with the GB2312 character set, as the window asks for it,
// is a Song-style face that has the program's Chinese glyphs, so none shows as a box.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

struct ScreenDc
{
    HDC dc = GetDC(nullptr);
    ~ScreenDc() { ReleaseDC(nullptr, dc); }
};

std::wstring FamilyName(HDC dc)
{
    std::string buffer(GetOutlineTextMetricsW(dc, 0, nullptr), '\0');
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (buffer.empty() || !GetOutlineTextMetricsW(dc, UINT(buffer.size()), metrics))
        return {};
    return reinterpret_cast<const wchar_t*>(buffer.data() +
                                            reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
}

TEST(SongFont, ChineseTextsHaveTheirGlyphs)
{
    LOGFONTW spec{};
    spec.lfHeight = -15;
    spec.lfCharSet = GB2312_CHARSET;
    wcscpy_s(spec.lfFaceName, L"宋体");
    const HFONT font = CreateFontIndirectW(&spec);
    ASSERT_NE(font, nullptr);
    ScreenDc screen;
    const HGDIOBJ old = SelectObject(screen.dc, font);

    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.dc, &metrics);
    EXPECT_EQ(metrics.tmCharSet, GB2312_CHARSET);
    EXPECT_EQ(FamilyName(screen.dc), L"宋体") << "served under the name asked for, not a fallback";

    const std::wstring text = L"少儿数学软件运算范围方式加减乘除得数出题永在最前桌面快捷提示";
    std::wstring glyphs(text.size(), L'\0');
    ASSERT_EQ(GetGlyphIndicesW(screen.dc, text.c_str(), int(text.size()),
                               reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS),
              DWORD(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_NE(glyphs[i], L'\xffff') << "no glyph for character " << i;

    SelectObject(screen.dc, old);
    DeleteObject(font);
}

} // namespace
