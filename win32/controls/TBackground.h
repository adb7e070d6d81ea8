#pragma once

#include "Dib.h"
#include "GraphicControl.h"

namespace win {

// A picture stretched to fill its bounds; scaled once for each size it is shown at.
class TBackground : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;

    void SetPicture(DibSection picture);
    bool HasPicture() const { return bool(picture_); }
    void Paint(HDC dc, const RECT& rect) const override;

private:
    DibSection picture_;
    mutable DibSection scaled_;
};

} // namespace win
