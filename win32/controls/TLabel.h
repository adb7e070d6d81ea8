#pragma once

#include "FittedFont.h"
#include "GraphicControl.h"

#include <optional>
#include <string>

namespace win {

// A number that must show whole: too wide for `room` design pixels in `face` at
// `designHeight`, it is drawn in the largest smaller size that fits.
struct LabelFit
{
    FontFace face;
    int designHeight = 0;
    int room = 0;
};

struct LabelStyle
{
    Font FontSet::*font = &FontSet::window;
    std::optional<COLORREF> colour; // the system's window text colour when empty
    UINT alignment = DT_LEFT;       // DT_LEFT or DT_CENTER
    bool autoSize = false;          // grows with its text from its top-left corner
    bool transparent = false;
    std::optional<LabelFit> fit; // the place follows the alignment
};

// A line of text painted by its parent: on the button face, or straight over what is
// beneath it when transparent.
class TLabel : public GraphicControl
{
public:
    using Style = LabelStyle;

    TLabel(const Appearance& appearance, layout::Bounds bounds, std::wstring caption,
           Style style = {});

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);
    // Chooses the size of a fitting label's text again, as after a dpi change.
    void Refit();
    // The pixel height a fitting label's text is drawn at.
    int TextHeight() const;

    RECT Rect() const override;
    void Paint(HDC dc, const RECT& rect) const override;

private:
    UINT Format() const { return DT_EXPANDTABS | style_.alignment; }
    HFONT CurrentFont() const;

    std::wstring caption_;
    Style style_;
    // A smaller size of the font and how far it is lowered so that its digits' middle
    // stays where the design size has it; empty while the design font fits.
    Font fitted_;
    int fittedHeight_ = 0;
    int drop_ = 0;
};

} // namespace win
