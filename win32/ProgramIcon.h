#pragma once

#include <windows.h>

namespace win {

// The program's icon from its resources, large and small, for a window class.
inline void SetProgramIcons(WNDCLASSEXW& windowClass)
{
    windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
    windowClass.hIconSm = HICON(LoadImageW(windowClass.hInstance, L"MAINICON", IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON),
                                           GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

} // namespace win
