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

// The program's big and small icon in the sizes a window at some dpi shows them, given to
// the window; they live as long as this does.
class WindowIcons
{
public:
    WindowIcons() = default;
    WindowIcons(const WindowIcons&) = delete;
    WindowIcons& operator=(const WindowIcons&) = delete;
    ~WindowIcons();

    // Gives `window` the icons for `dpi`, each made from the next larger image of the icon
    // file, reduced smoothly (LoadIconWithScaleDown, or LoadImageW where the system lacks it).
    void Apply(HWND window, int dpi);

private:
    HICON big_ = nullptr;
    HICON small_ = nullptr;
};

// The icon's size in pixels for a window at `dpi`: SM_CXICON or SM_CXSMICON for that dpi.
int IconSize(int metric, int dpi);

} // namespace win
