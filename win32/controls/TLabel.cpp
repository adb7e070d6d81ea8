#include "TLabel.h"

#include "Container.h"
#include "Handles.h"

namespace win {

TLabel::TLabel(const Appearance& appearance, layout::Bounds bounds, std::wstring caption,
               Style style)
    : GraphicControl(appearance, bounds), caption_(std::move(caption)), style_(style)
{
}

void TLabel::SetCaption(std::wstring caption)
{
    if (caption == caption_)
        return;
    Invalidate(); // where the old text stood, which may be wider
    caption_ = std::move(caption);
    Invalidate();
}

RECT TLabel::Rect() const
{
    RECT rect = GraphicControl::Rect();
    if (!style_.autoSize)
        return rect;
    WindowDc screen;
    Selection font(screen.get(), (appearance().fonts().*style_.font).get());
    RECT text{0, 0, 0, 0};
    DrawTextW(screen.get(), caption_.c_str(), int(caption_.size()), &text, Format() | DT_CALCRECT);
    rect.right = rect.left + text.right;
    rect.bottom = rect.top + text.bottom;
    return rect;
}

void TLabel::Paint(HDC dc, const RECT& rect) const
{
    if (!style_.transparent)
        FillFace(dc, rect);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style_.colour.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    Selection font(dc, (appearance().fonts().*style_.font).get());
    RECT box = rect;
    DrawTextW(dc, caption_.c_str(), int(caption_.size()), &box, Format());
}

} // namespace win
