#pragma once

#include "Control.h"
#include "GraphicControl.h"

#include <functional>
#include <vector>

namespace win {

// A windowed control that holds others: it paints its face and its graphic controls
// through one off-screen buffer, so nothing flickers, and passes the notifications of
// its child windows back to their controls or up to its own parent.
class Container : public WinControl
{
public:
    Container(const Appearance& appearance, layout::Bounds bounds, HWND parent,
              Font FontSet::*font = &FontSet::window);

    // Adds graphic controls, each in front of those added before.
    void Add(std::initializer_list<GraphicControl*> controls);
    // The frontmost graphic control at a point of the client area, or null.
    const GraphicControl* GraphicAt(POINT client) const;

    void Rescale() override;

    // Asked for the control's pop-up menu at a screen point, by a right click or from the
    // keyboard (the Menu key, Shift+F10); without it the request goes on to the parent.
    std::function<void(POINT screen, bool byKey)> OnPopup;

protected:
    // The background, frame and caption, under the graphic controls.
    virtual void PaintFace(HDC dc, const RECT& client) const;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The face, then the graphic controls in stacking order.
    void PaintClient(HDC dc, const RECT& client) const override;

private:
    std::vector<GraphicControl*> graphics_;
};

// Fills a rectangle with the button face colour.
void FillFace(HDC dc, const RECT& rect);

} // namespace win
