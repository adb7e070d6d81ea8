#pragma once

#include "AnswerChoices.h"
#include "Operation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace practice {

// What a window shows for a new question.
struct Question
{
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string left;             // decimal(a), the left operand
    std::string right;            // decimal(b), the right operand
    std::string shown = "?";      // what stands after "="
    std::int32_t topMarks = 0;    // marks in the top strip: a (none when a <= 0)
    std::int32_t bottomMarks = 0; // marks in the bottom strip: b
    std::int32_t range = 0;       // the range the operands were drawn in, for the range box
    engine::ChoiceList choices;
};

// Makes a question for the checked operation in range n: draws the operands, sets
// engine::CurrentAnswer (the only place that writes it) and fills the six choices. It
// tells the range it drew in, which an empty or invalid range box does not show.
// With no operation checked no operands are drawn: both show as 0 and CurrentAnswer
// stays as it was. The caller clears the feedback and the selection before it shows
// the question.
Question AskQuestion(std::optional<Operation> checked, std::int32_t n);

// The sign that an operation button's tag puts into the equation, in UTF-8;
// std::nullopt for a tag that stands for no operation (the sign stays as it is).
std::optional<std::string_view> SignForTag(int tag);

// The operation an operation button's tag stands for; std::nullopt for any other tag.
std::optional<Operation> OperationForTag(int tag);

// The operation of the first checked button, the buttons given in the order of their tags;
// std::nullopt when none is checked.
std::optional<Operation> CheckedOperation(const std::array<bool, 4>& checkedByTag);

} // namespace practice
