#pragma once

#include "Dpi.h"
#include "Handles.h"

// The window's fonts, created at the pixel heights of the current dpi so that text is
// drawn sharp rather than scaled.
namespace win {

struct FontSet
{
    explicit FontSet(const Scale& scale);

    Font window;   // 宋体 15: the top bar and the rest
    Font equation; // 宋体 67: the equation
    Font choices;  // 宋体 16: the answer list
    Font button;   // 宋体 14: "出题"
    Font range;    // "MS Sans Serif" 15: the range box
};

} // namespace win
