#pragma once

#include "GraphicControl.h"

namespace win {

// A raised vertical divider along the left edge of its bounds.
class TBevel : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;

    void Paint(HDC dc, const RECT& rect) const override
    {
        RECT light{rect.left, rect.top, rect.left + 1, rect.bottom};
        FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        RECT shadow{rect.left + 1, rect.top, rect.left + 2, rect.bottom};
        FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    }
};

} // namespace win
