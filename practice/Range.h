#pragma once

#include <cstdint>
#include <optional>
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

// How the range box takes a character typed into it: the ASCII digit or plus sign it
// counts as (a full-width digit counts as the same digit), nothing for white space, which
// is dropped, and std::nullopt for any other character, which is refused. A minus sign is
// refused too: no range is below zero.
std::optional<std::u16string_view> TypedRangeCharacter(char16_t typed);

// The range box's steppers, where a touch screen has no keys: each tap moves the range the
// box stands for by one, within engine::MinRange ... engine::MaxRange.
struct RangeStepper
{
    int step = 0;
    std::string_view caption;
    std::string_view name; // read by screen readers
};
inline constexpr RangeStepper RangeDown{-1, "−", "运算范围减一"};
inline constexpr RangeStepper RangeUp{+1, "+", "运算范围加一"};

// The range after one tap of `stepper` on a box that holds `text`.
std::int32_t SteppedRange(std::u16string_view text, const RangeStepper& stepper);

} // namespace practice
