#pragma once

#include "Appearance.h"
#include "Layout.h"

#include <windows.h>

namespace win {

// A control without a window of its own (a label, a picture, a divider): its parent paints
// it, in stacking order, into the parent's buffer.
class GraphicControl
{
public:
    GraphicControl(const Appearance& appearance, layout::Bounds bounds)
        : appearance_(appearance), bounds_(bounds)
    {
    }
    virtual ~GraphicControl() = default;
    GraphicControl(const GraphicControl&) = delete;
    GraphicControl& operator=(const GraphicControl&) = delete;

    // Where it stands in its parent's client area at the current dpi.
    virtual RECT Rect() const { return appearance_.scale()(bounds_); }
    // Paints it at `rect`; the DC is clipped to it.
    virtual void Paint(HDC dc, const RECT& rect) const = 0;

    void SetParent(HWND parent) { parent_ = parent; }
    HWND Parent() const { return parent_; }
    // Asks the parent to paint this control again (with its next paint).
    void Invalidate() const;

protected:
    const Appearance& appearance() const { return appearance_; }
    const layout::Bounds& bounds() const { return bounds_; }

private:
    const Appearance& appearance_;
    layout::Bounds bounds_;
    HWND parent_ = nullptr;
};

} // namespace win
