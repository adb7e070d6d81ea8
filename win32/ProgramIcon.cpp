#include "ProgramIcon.h"

#include "Dpi.h"

#include <commctrl.h>

#include <utility>

namespace win {
namespace {

template <class Function> Function Exported(const wchar_t* module, const char* name)
{
    HMODULE loaded = GetModuleHandleW(module);
    return loaded ? reinterpret_cast<Function>(
                        reinterpret_cast<void (*)()>(GetProcAddress(loaded, name)))
                  : nullptr;
}

HICON LoadProgramIcon(int size)
{
    // Common Controls 6 (Vista and later) has it: it reduces a larger image where the
    // icon file has none of the size, where LoadImageW would enlarge a smaller one.
    using LoadScaledDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    static const auto loadScaledDown =
        Exported<LoadScaledDownFn>(L"comctl32.dll", "LoadIconWithScaleDown");
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const std::wstring name = Widen(resources::names::Program);
    HICON icon = nullptr;
    if (loadScaledDown && SUCCEEDED(loadScaledDown(program, name.c_str(), size, size, &icon)))
        return icon;
    return HICON(LoadImageW(program, name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

int IconSize(int metric, int dpi)
{
    using MetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi =
        Exported<MetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
    if (metricsForDpi)
        if (const int size = metricsForDpi(metric, UINT(dpi)))
            return size;
    return MulDiv(metric == SM_CXSMICON ? 16 : 32, dpi, DesignDpi);
}

WindowIcons::~WindowIcons()
{
    for (HICON icon : {big_, small_})
        if (icon)
            DestroyIcon(icon);
}

void WindowIcons::Apply(HWND window, int dpi)
{
    HICON big = LoadProgramIcon(IconSize(SM_CXICON, dpi));
    HICON small = LoadProgramIcon(IconSize(SM_CXSMICON, dpi));
    SendMessageW(window, WM_SETICON, ICON_BIG, LPARAM(big));
    SendMessageW(window, WM_SETICON, ICON_SMALL, LPARAM(small));
    // The window holds the new ones now; the old ones can go.
    for (HICON old : {std::exchange(big_, big), std::exchange(small_, small)})
        if (old)
            DestroyIcon(old);
}

} // namespace win
