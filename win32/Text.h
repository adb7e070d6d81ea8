#pragma once

#include <string>
#include <string_view>

// The cores speak UTF-8; the window speaks UTF-16.
namespace win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// wchar_t is UTF-16 on Windows.
inline std::u16string_view AsUtf16(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

} // namespace win
