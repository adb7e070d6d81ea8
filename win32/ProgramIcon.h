#pragma once

#include <windows.h>

namespace win {

// The program's icon from its resources, large and small, for a window class.
inline void SetProgramIcons(WNDCLASSEXW& windowClass)
{
    const HINSTANCE program = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(program, L"MAINICON");
    windowClass.hIconSm =
        HICON(LoadImageW(program, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                         GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

} // namespace win
