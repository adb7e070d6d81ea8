#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace practice {

// The range a new question is made in when the range box is first shown.
inline constexpr std::int32_t DefaultRange = 5;

// The range that the text of the range box stands for: the number it holds, clamped to
// engine::MinRange ... engine::MaxRange; a run of digits too long for a number gives the
// maximum, and a text that holds no number (a sign before such a run included) gives the
// minimum. Spaces around it are ignored, and full-width digits count as the same digits.
std::int32_t RangeFromText(std::u16string_view text);

// The text with each full-width digit (U+FF10 ... U+FF19, as an input method in full-width
// mode types them) written as the ASCII digit it stands for; the rest stays as it is.
std::u16string AsciiDigits(std::u16string_view text);

} // namespace practice
