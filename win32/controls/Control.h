#pragma once

#include "Appearance.h"
#include "Layout.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win {

// A control with a window of its own. Notifications that its windows send to their parent
// come back to it (the parent reflects them), so each control handles its own.
class WinControl
{
public:
    WinControl(const Appearance& appearance, layout::Bounds bounds)
        : appearance_(appearance), bounds_(bounds)
    {
    }
    virtual ~WinControl();
    WinControl(const WinControl&) = delete;
    WinControl& operator=(const WinControl&) = delete;

    HWND Handle() const { return handle_; }
    const layout::Bounds& Bounds() const { return bounds_; }

    // The control that owns `window`, or null.
    static WinControl* Of(HWND window);

    // Puts the control at its bounds and gives it its font at the current dpi.
    virtual void Rescale();

    // A WM_COMMAND or WM_NOTIFY from one of the control's windows; true when handled.
    virtual bool OnCommand(HWND from, WORD code);
    virtual bool OnNotify(const NMHDR& header, LRESULT& result);

protected:
    // Makes `window` one of this control's windows; the first one is its handle.
    void Adopt(HWND window);
    // Registers, once, a window class of a control's own. Its windows are created with the
    // control (as a WinControl*) for their creation parameter, are adopted by it, and have
    // their messages handled by the control's WndProc until WM_NCDESTROY.
    static void RegisterOwnClass(const wchar_t* name);
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    const Appearance& appearance() const { return appearance_; }
    virtual HFONT CurrentFont() const { return appearance_.fonts().window.get(); }

private:
    static LRESULT CALLBACK OwnClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const Appearance& appearance_;
    layout::Bounds bounds_;
    HWND handle_ = nullptr;
    std::vector<HWND> adopted_;
};

// The text of a window (a caption, an edit's contents).
std::wstring WindowText(HWND window);

// Makes the windows' tab order (and stacking) the given order.
void ArrangeTabOrder(std::initializer_list<HWND> windows);

} // namespace win
