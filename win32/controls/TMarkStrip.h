#pragma once

#include "Dib.h"
#include "GraphicControl.h"
#include "SharpPicture.h"

namespace win {

// A strip of counting marks, one picture per unit, ten to a row. It keeps its count, so
// the marks come back whenever the window is painted again.
class TMarkStrip : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;

    // Shows `count` copies of `mark`, and above 96 dpi of `sharp`, its larger version (the
    // caller keeps both alive while they are shown).
    void SetMarks(int count, const DibSection& mark, const SharpPicture& sharp);
    int Count() const { return count_; }

    void Paint(HDC dc, const RECT& rect) const override;

private:
    int count_ = 0;
    const DibSection* mark_ = nullptr;
    const SharpPicture* sharp_ = nullptr;
    mutable DibSection scaled_;
};

} // namespace win
