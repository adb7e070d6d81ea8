#pragma once

#include "Dpi.h"
#include "Handles.h"
#include "Layout.h"

#include <string_view>

// The window's fonts, created at the pixel heights of the current dpi so that text is
// drawn sharp rather than scaled.
namespace win {

// A face and the character set it is asked for in.
struct FontFace
{
    std::string_view name; // UTF-8
    BYTE charset;
};

inline constexpr FontFace SongTi{layout::SongFace, GB2312_CHARSET};
inline constexpr FontFace RangeFace{layout::RangeFace, DEFAULT_CHARSET};

// The face at a character height in device pixels (without the internal leading).
Font CreatePixelFont(FontFace face, int pixelHeight);

struct FontSet
{
    explicit FontSet(const Scale& scale);

    Font window;   // 宋体 15: the top bar and the rest
    Font equation; // 宋体 67: the equation
    Font choices;  // 宋体 16: the answer list
    Font button;   // 宋体 14: "出题"
    Font range;    // "MS Sans Serif" 15: the range box
};

} // namespace win
