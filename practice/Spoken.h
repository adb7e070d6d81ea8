#pragma once

#include "Pick.h"

#include <string_view>

namespace practice {

// What a screen reader is told after a pick, since the tick or cross is only a picture.
inline constexpr std::string_view RightSpoken = "对了！";
inline constexpr std::string_view WrongSpoken = "不对，再试一次。";

inline constexpr std::string_view SpokenOutcome(const PickOutcome& outcome)
{
    return outcome.right ? RightSpoken : WrongSpoken;
}

} // namespace practice
