#pragma once

#include "Dib.h"
#include "GraphicControl.h"

namespace win {

// A strip of counting marks, one picture per unit, ten to a row. It keeps its count, so
// the marks come back whenever the window is painted again.
class TMarkStrip : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;

    // Shows `count` copies of `mark` (the caller keeps it alive while it is shown).
    void SetMarks(int count, const DibSection& mark);
    int Count() const { return count_; }

    void Paint(HDC dc, const RECT& rect) const override;

private:
    int count_ = 0;
    const DibSection* mark_ = nullptr;
    mutable DibSection scaled_;
};

} // namespace win
