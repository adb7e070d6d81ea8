#pragma once

#include <windows.h>

#include <exception>

namespace win {

// The command (WM_COMMAND, no control) that Enter sends the main window: a new question.
inline constexpr WORD AskCommand = IDOK;

// What the message loop does with a message before dispatching it: Enter anywhere in
// `window` asks for a new question (once for a held key), and Tab and the arrow keys move
// between its controls as in a dialog. True when the message needs nothing more.
bool HandleWindowKeys(HWND window, const MSG& message);

// Runs the message loop, with the keys above, until WM_QUIT; returns its exit code.
int RunMessageLoop(HWND window);

// Shows an error that nothing else handled, the way the program tells the user things.
void ReportError(const char* what);

// Runs a window procedure's work; an exception stops at the window's edge, where it cannot
// pass through the system's frames, and is shown to the user.
template <class Work> LRESULT Guarded(Work&& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        ReportError(error.what());
        return 0;
    }
}

} // namespace win
