#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// The six answer texts, top to bottom.
using ChoiceList = std::array<std::string, 6>;

// Puts CurrentAnswer into a random slot and five other distinct numbers from
// 1 ... CurrentAnswer + 6 into the rest: first the slots above it, top down, then
// the slots below it.
void FillAnswerChoices(ChoiceList& items);

// Whether a chosen text, read as a signed 32-bit decimal number, equals CurrentAnswer.
// A text that is no such number is wrong.
bool IsRightChoice(std::string_view text);

} // namespace engine
