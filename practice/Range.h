#pragma once

#include "Operands.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace practice {

// The range a new question is made in when the range box is first shown.
inline constexpr std::int32_t DefaultRange = 5;
// The range box's bounds: a question is made in MinRange ... MaxRange.
inline constexpr std::int32_t MinRange = engine::MinRange;
inline constexpr std::int32_t MaxRange = engine::MaxRange;
// The range box takes up to four characters, so "1001" can be typed: the box holds it as
// it is and brings it within the range only when it loses the focus or is stepped.
inline constexpr int RangeMaxLength = 4;

// The range brought within MinRange ... MaxRange.
std::int32_t ClampRange(std::int32_t range);

// The range the box shows once stepped by `steps` (negative: down) from what its text
// stands for.
std::int32_t SteppedRange(std::u16string_view text, int steps);

// What the range box makes of the text typed into it, its characters as
// TypedRangeCharacter takes them: a number within the range is Complete; no number yet, or
// one outside the range, is Unfinished, held as it is until the box brings it within the
// range; more than RangeMaxLength characters, or a sign anywhere but in front, is Refused.
enum class TypedRange
{
    Refused,
    Unfinished,
    Complete
};
TypedRange CheckTypedRange(std::u16string_view taken);

// What the range box makes of its whole text after any change to it, typed, pasted, dropped
// or from an input method: the characters as TypedRangeCharacter takes them, the white
// space it drops taken from around the text, then checked by CheckTypedRange. White space
// inside would join two numbers into one, so it refuses the text, as any refused
// character does. A refused text leaves the box with the text it had before the change.
struct RangeEdit
{
    TypedRange as = TypedRange::Refused;
    std::u16string taken;           // the text the box shows, unless Refused
    std::size_t droppedInFront = 0; // characters dropped before it: the cursor moves back
};
RangeEdit TakeRangeText(std::u16string_view text);

// The tags of the four operation buttons (加, 减, 乘, 除) in the order the Tab key and the
// arrow keys go through them: the form design puts 除 before 乘.
inline constexpr std::array<int, 4> OperationTabOrder{0, 1, 3, 2};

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
// box stands for by `step`, through SteppedRange.
struct RangeStepper
{
    int step = 0;
    std::string_view caption;
    std::string_view name; // read by screen readers
};
inline constexpr RangeStepper RangeDown{-1, "−", "运算范围减一"};
inline constexpr RangeStepper RangeUp{+1, "+", "运算范围加一"};

} // namespace practice
