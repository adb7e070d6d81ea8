#pragma once

#include "Dib.h"
#include "GraphicControl.h"
#include "SharpPicture.h"

#include <optional>

namespace win {

// A picture stretched to fill its bounds; scaled once for each size it is shown at.
class TBackground : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;

    void SetPicture(DibSection picture);
    // What it shows above 96 dpi: the picture drawn for the dpi.
    void SetSharpPicture(SharpPicture sharp) { sharp_.emplace(std::move(sharp)); }
    bool HasPicture() const { return bool(picture_); }
    void Paint(HDC dc, const RECT& rect) const override;

private:
    DibSection picture_;
    mutable DibSection scaled_;
    std::optional<SharpPicture> sharp_;
};

} // namespace win
