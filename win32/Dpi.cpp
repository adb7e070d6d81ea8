/*
 * Answers two dpi questions, each with a user32 function looked up at run time and an older call
 * to fall back on. The lookups sit in function statics, so each runs once and a null result is
 * remembered too.
 */
#include "Dpi.h"

#include "Handles.h"

namespace win {
namespace {

// Windows 10 1607 and later; older systems and wine builds may lack them.
template <class Function> Function UserFunction(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(
                        reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                  : nullptr;
}

} // namespace

int DpiOfWindow(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    // GetDpiForWindow gives 0 for an invalid window, so that case falls through to the screen's
    // dpi just as a null window does.
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return int(dpi);
    WindowDc screen;
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi)
{
    using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = UserFunction<AdjustFn>("AdjustWindowRectExForDpi");
    // With the client at 0,0 the adjusted left and top go negative, so the outer size is right
    // minus left, not right alone.
    RECT rect{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, UINT(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace win
