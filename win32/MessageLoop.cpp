/*
 * Pumps the thread's messages and lets the window's keys go first: what HandleWindowKeys takes is
 * not translated or dispatched by the loop.
 */
#include "MessageLoop.h"

#include "Keys.h"
#include "Layout.h"
#include "Text.h"

namespace win {

namespace {

bool InWindow(HWND window, HWND target)
{
    return target == window || IsChild(window, target);
}

} // namespace

bool HandleWindowKeys(HWND window, const MSG& message)
{
    // The loop outlives the window until WM_QUIT arrives; messages in between are dispatched
    // plainly.
    if (!IsWindow(window))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        InWindow(window, message.hwnd)) {
        // Bit 30 of lParam is set when the key was already down. A repeated Enter is still
        // swallowed, so it does not reach the focused control.
        const bool repeated = (message.lParam & (1 << 30)) != 0;
        if (practice::EnterAsks(repeated))
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(AskCommand, 0), 0);
        return true;
    }
    return IsDialogMessageW(window, const_cast<MSG*>(&message));
}

int RunMessageLoop(HWND window)
{
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleWindowKeys(window, message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

void ReportError(const char* what)
{
    MessageBoxW(nullptr, Widen(what).c_str(), Widen(layout::NoticeCaption).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace win
