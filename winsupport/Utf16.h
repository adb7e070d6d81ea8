/*
 * Converts strings between UTF-8 and UTF-16 by calling the Windows converter twice, first to
 * measure and then to fill a string of that size.
 */
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The cores speak UTF-8; Windows speaks UTF-16.
namespace win {

inline std::wstring Widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // The explicit byte count keeps a terminator out of the length: the two bytes C3 A9 give 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), length);
    return out;
}

inline std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(std::size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), length, nullptr,
                        nullptr);
    return out;
}

} // namespace win
