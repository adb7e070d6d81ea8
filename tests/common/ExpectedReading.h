#pragma once

#include "Accessible.h"
#include "Question.h"

#include <string>
#include <string_view>
#include <vector>

// What a screen reader should read of either window, taken from the core: the first
// screen, a question, and the same question after a pick.

// The screen after `question` was asked with `sign` in the equation.
inline accessible::Screen ScreenOf(const practice::Question& question, std::string_view sign)
{
    accessible::Screen screen;
    screen.equation = {question.left, std::string(sign), question.right, "=", question.shown};
    screen.topMarks = question.topMarks;
    screen.bottomMarks = question.bottomMarks;
    return screen;
}

// The same screen after the child picked `text`.
inline accessible::Screen AfterPick(accessible::Screen screen, const std::string& text, bool right)
{
    screen.equation[4] = text;
    screen.feedback = right;
    return screen;
}

// The captions that the operation group reads, in its order.
inline std::vector<std::string> OperationNames()
{
    return {"加(+)", "减(-)", "乘(×)", "除(÷)"};
}
