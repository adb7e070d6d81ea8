#pragma once

#include "Utf16.h"

#include <string_view>

namespace win {

// wchar_t is UTF-16 on Windows.
inline std::u16string_view AsUtf16(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

} // namespace win
