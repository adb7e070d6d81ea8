#pragma once

#include "Dib.h"
#include "GraphicControl.h"
#include "Pixels.h"
#include "SharpPicture.h"

namespace win {

// The box beside the equation that shows a tick or a cross. Pictures are drawn onto a
// white canvas the size of the box; the colour of the canvas's bottom-left pixel is
// see-through, so only the mark itself shows over the background.
class TFeedbackBox : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;

    void Clear();
    // Draws `picture` with its top-left corner at the box's. Above 96 dpi the box shows
    // `sharp` instead, the picture's larger version red on alpha in the box's size (the
    // caller keeps it alive while it is shown).
    void Draw(const DibSection& picture, const SharpPicture& sharp);
    bool Empty() const { return canvas_.empty(); }

    void Paint(HDC dc, const RECT& rect) const override;

private:
    void Rebuild(int width, int height) const;

    resources::Pixels canvas_; // bounds' size at 96 dpi
    resources::Pixels keyed_;  // the canvas with its see-through colour cleared
    mutable DibSection shown_; // keyed_ at the current size
    const SharpPicture* sharp_ = nullptr;
};

} // namespace win
