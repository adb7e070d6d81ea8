#pragma once

#include <windows.h>

#include <exception>

namespace win {

// Runs the message loop, with Tab and the arrow keys moving between the controls of
// `window` as in a dialog, until WM_QUIT; returns its exit code.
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
