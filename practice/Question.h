#pragma once

#include "AnswerChoices.h"
#include "Operation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace practice {

// What a window shows for a new question (Practice::Ask).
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

// The sign that an operation button's tag puts into the equation, in UTF-8;
// std::nullopt for a tag that stands for no operation (the sign stays as it is).
std::optional<std::string_view> SignForTag(int tag);

// The operation an operation button's tag stands for; std::nullopt for any other tag.
std::optional<Operation> OperationForTag(int tag);

// The operation of the first checked button, the buttons given in the order of their tags;
// std::nullopt when none is checked.
std::optional<Operation> CheckedOperation(const std::array<bool, 4>& checkedByTag);

} // namespace practice
