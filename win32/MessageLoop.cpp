#include "MessageLoop.h"

#include "Text.h"

namespace win {

int RunMessageLoop(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsWindow(window) && IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

void ReportError(const char* what)
{
    MessageBoxW(nullptr, Widen(what).c_str(), L"提示", MB_OK | MB_ICONERROR);
}

} // namespace win
