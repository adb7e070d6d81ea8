/*
 * Invalidates the control's rectangle in its parent; without a parent, nothing happens.
 */
#include "GraphicControl.h"

namespace win {

void GraphicControl::Invalidate() const
{
    if (!parent_)
        return;
    const RECT rect = Rect();
    InvalidateRect(parent_, &rect, FALSE);
}

} // namespace win
