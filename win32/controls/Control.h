#pragma once

#include "Appearance.h"
#include "Layout.h"
#include "WindowOwner.h"

#include <windows.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace win {

// A control with a window of its own. Notifications that its windows send to their parent
// come back to it (the parent reflects them), so each control handles its own.
class WinControl : protected WindowOwner
{
public:
    WinControl(const Appearance& appearance, layout::Bounds bounds,
               Font FontSet::*font = &FontSet::window)
        : appearance_(appearance), bounds_(bounds), font_(font)
    {
    }
    virtual ~WinControl();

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
    // Creates the control's window, of a class of its own registered on first use, at its
    // bounds; the control adopts it and handles its messages with WndProc.
    void CreateOwnClassWindow(const wchar_t* className, DWORD exStyle, DWORD style,
                              const wchar_t* caption, HWND parent);
    // Paints such a window with PaintClient, through a buffer the size of its client area
    // so that nothing flickers; the rest goes to DefWindowProc.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void PaintClient(HDC dc, const RECT& client) const;
    const Appearance& appearance() const { return appearance_; }
    // The control's font at the current dpi.
    HFONT CurrentFont() const { return (appearance_.fonts().*font_).get(); }

private:
    void Attach(HWND window) override { Adopt(window); }
    void PaintBuffered() const;

    const Appearance& appearance_;
    layout::Bounds bounds_;
    Font FontSet::*font_;
    HWND handle_ = nullptr;
    std::vector<HWND> adopted_;
};

// The text of a window (a caption, an edit's contents).
std::wstring WindowText(HWND window);

// Makes the windows' tab order (and stacking) the given order.
void ArrangeTabOrder(std::span<const HWND> windows);
void ArrangeTabOrder(std::initializer_list<HWND> windows);

} // namespace win
