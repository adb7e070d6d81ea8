#pragma once

#include "Operation.h"
#include "Pick.h"
#include "Question.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace practice {

// One child's practice in one window: it asks the questions, judges the picks and
// remembers the answer of the question on screen. Each window owns one; nothing of it is
// kept anywhere else.
class Practice
{
public:
    // `answer` is that of the question on screen, 0 before the first one.
    explicit Practice(std::int32_t answer = 0) : answer_(answer) {}

    // Makes a question for the checked operation in range n: draws the operands, remembers
    // the answer and fills the six choices. It tells the range it drew in, which an empty or
    // invalid range box does not show. With no operation checked no operands are drawn: both
    // show as 0 and the answer stays as it was. The caller clears the feedback and the
    // selection before it shows the question.
    Question Ask(std::optional<Operation> checked, std::int32_t n);

    // Judges the chosen text against the answer of the question on screen.
    PickOutcome Judge(std::string_view choiceText) const;

    std::int32_t Answer() const { return answer_; }

private:
    std::int32_t answer_;
};

} // namespace practice
