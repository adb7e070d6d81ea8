#pragma once

#include "Layout.h"

#include <windows.h>

// The window is laid out in pixels at 96 dpi and scales itself to the dpi of the monitor
// it is on.
namespace win {

inline constexpr int DesignDpi = USER_DEFAULT_SCREEN_DPI;

class Scale
{
public:
    explicit Scale(int dpi = DesignDpi) : dpi_(dpi > 0 ? dpi : DesignDpi) {}
    int dpi() const { return dpi_; }
    int operator()(int designPixels) const { return MulDiv(designPixels, dpi_, DesignDpi); }
    // Edges are scaled rather than sizes, so neighbours stay flush at any dpi.
    RECT operator()(const layout::Bounds& b) const
    {
        return {(*this)(b.left), (*this)(b.top), (*this)(b.left + b.width),
                (*this)(b.top + b.height)};
    }

private:
    int dpi_;
};

// The window's dpi (GetDpiForWindow where the system has it, else the screen's).
int DpiOfWindow(HWND window);

// The outer size of a window with the given client size, frame styles and dpi.
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);

} // namespace win
