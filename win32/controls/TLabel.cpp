/*
 * Measures and paints a text label, shrinking its font when a fit is asked for. Refit picks the
 * font and the drop, which Rect and Paint then both use, so it must run after each change of
 * caption or dpi. SetCaption does this itself.
 */
#include "TLabel.h"

#include "Container.h"
#include "Handles.h"

namespace win {

TLabel::TLabel(const Appearance& appearance, layout::Bounds bounds, std::wstring caption,
               Style style)
    : GraphicControl(appearance, bounds), caption_(std::move(caption)), style_(style)
{
    Refit();
}

void TLabel::SetCaption(std::wstring caption)
{
    if (caption == caption_)
        return;
    Invalidate(); // where the old text stood, which may be wider
    caption_ = std::move(caption);
    Refit();
    Invalidate();
}

void TLabel::Refit()
{
    // Back to the design font first, so no size chosen for an earlier caption or dpi remains.
    fitted_.reset();
    drop_ = 0;
    if (!style_.fit)
        return;
    const Scale& scale = appearance().scale();
    const LabelFit& fit = *style_.fit;
    const int design = scale(fit.designHeight);
    const TextPlace place = style_.alignment & DT_CENTER ? TextPlace::Centred : TextPlace::FromLeft;
    const int height = FittingPixelHeight(fit.face, caption_, design, scale(fit.room), place);
    // The design size fits, so fitted_ stays empty and CurrentFont returns the shared font.
    if (height == design)
        return;
    fitted_ = CreatePixelFont(fit.face, height);
    fittedHeight_ = height;
    // With digit middles at 12 and 9 pixels, the smaller text is lowered by 3.
    drop_ = DigitMiddle((appearance().fonts().*style_.font).get()) - DigitMiddle(fitted_.get());
}

int TLabel::TextHeight() const
{
    return fitted_ ? fittedHeight_
                   : appearance().scale()(style_.fit ? style_.fit->designHeight : 0);
}

HFONT TLabel::CurrentFont() const
{
    return fitted_ ? fitted_.get() : (appearance().fonts().*style_.font).get();
}

RECT TLabel::Rect() const
{
    RECT rect = GraphicControl::Rect();
    if (!style_.autoSize)
        return rect;
    // Measured with the same font and format as Paint uses, or Invalidate would cover the wrong
    // area.
    WindowDc screen;
    Selection font(screen.get(), CurrentFont());
    RECT text{0, 0, 0, 0};
    DrawTextW(screen.get(), caption_.c_str(), int(caption_.size()), &text, Format() | DT_CALCRECT);
    rect.right = rect.left + text.right;
    // Paint lowers the text by drop_ inside this rectangle, so the height must include it.
    rect.bottom = rect.top + drop_ + text.bottom;
    return rect;
}

void TLabel::Paint(HDC dc, const RECT& rect) const
{
    if (!style_.transparent)
        FillFace(dc, rect);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style_.colour.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    Selection font(dc, CurrentFont());
    RECT box = rect;
    box.top += drop_;
    DrawTextW(dc, caption_.c_str(), int(caption_.size()), &box, Format());
}

} // namespace win
