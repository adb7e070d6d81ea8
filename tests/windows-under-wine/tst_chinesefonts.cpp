// The session's fonts: the window's 宋体 (GB2312) is a Song-style face, and message boxes
// use a face with Chinese glyphs too, so no text of the program shows as boxes; the range
// box's face is a face of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Every text the window and its notices show, each character once is enough.
const std::wstring programText = L"少儿数学软件运算范围方式加减乘除得数出题永在最前桌面快捷提示"
                                 L"己建立存不能重复无法找到文件夹写入失败确定";

// A font selected into the screen's device context for as long as it lives.
class SelectedFont
{
public:
    explicit SelectedFont(const LOGFONTW& spec)
        : font_(CreateFontIndirectW(&spec)), old_(SelectObject(dc_, font_))
    {
    }
    ~SelectedFont()
    {
        SelectObject(dc_, old_);
        DeleteObject(font_);
        ReleaseDC(nullptr, dc_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    HDC dc() const { return dc_; }

    std::wstring FamilyName() const
    {
        std::string buffer(GetOutlineTextMetricsW(dc_, 0, nullptr), '\0');
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (buffer.empty() || !GetOutlineTextMetricsW(dc_, UINT(buffer.size()), metrics))
            return {};
        return reinterpret_cast<const wchar_t*>(
            buffer.data() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
    }

    // How many characters of text the font has no glyph for.
    int MissingGlyphs(const std::wstring& text) const
    {
        std::wstring glyphs(text.size(), L'\0');
        GetGlyphIndicesW(dc_, text.c_str(), int(text.size()),
                         reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
        int missing = 0;
        for (wchar_t glyph : glyphs)
            missing += glyph == L'\xffff';
        return missing;
    }

private:
    HDC dc_ = GetDC(nullptr);
    HFONT font_;
    HGDIOBJ old_;
};

// A face as the window asks for it, 15 pixels high.
LOGFONTW WindowFont(const wchar_t* face, BYTE charset)
{
    LOGFONTW spec{};
    spec.lfHeight = -15;
    spec.lfCharSet = charset;
    wcscpy_s(spec.lfFaceName, face);
    return spec;
}

TEST(ChineseFonts, SongFaceOfTheWindowHasEveryGlyph)
{
    const SelectedFont song(WindowFont(L"宋体", GB2312_CHARSET));
    TEXTMETRICW metrics{};
    GetTextMetricsW(song.dc(), &metrics);
    EXPECT_EQ(metrics.tmCharSet, GB2312_CHARSET);
    EXPECT_EQ(song.FamilyName(), L"宋体") << "served under the name asked for, not a fallback";
    EXPECT_EQ(song.MissingGlyphs(programText), 0);
}

// The range box's face is one Debian has no font of: the session names one for it, as
// Windows has one, rather than leave it to wine's fallback for the locale, under Chinese a
// light Song face whose thin digits show grey.
TEST(ChineseFonts, RangeBoxFaceIsServedUnderItsOwnNameAtNormalWeight)
{
    const SelectedFont range(WindowFont(L"MS Sans Serif", DEFAULT_CHARSET));
    wchar_t face[LF_FACESIZE]{};
    GetTextFaceW(range.dc(), LF_FACESIZE, face);
    EXPECT_EQ(std::wstring(face), L"MS Sans Serif");
    TEXTMETRICW metrics{};
    GetTextMetricsW(range.dc(), &metrics);
    EXPECT_GE(metrics.tmWeight, FW_NORMAL);
    EXPECT_EQ(range.MissingGlyphs(L"0123456789"), 0);
}

TEST(ChineseFonts, MessageBoxFaceHasEveryGlyph)
{
    NONCLIENTMETRICSW system{};
    system.cbSize = sizeof system;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0));
    const SelectedFont message(system.lfMessageFont);
    EXPECT_EQ(message.MissingGlyphs(programText), 0)
        << "message font " << message.FamilyName().size();
}

} // namespace
