#pragma once

#include <windows.h>

#include <string>

#include "StoredResources.h"
#include "Utf16.h"

namespace win {

// The program's icon from its resources, large and small, for a window class.
inline void SetProgramIcons(WNDCLASSEXW& windowClass)
{
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const std::wstring name = Widen(resources::names::Program);
    windowClass.hIcon = LoadIconW(program, name.c_str());
    windowClass.hIconSm =
        HICON(LoadImageW(program, name.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                         GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

} // namespace win
