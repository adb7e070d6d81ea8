/*
 * Paints a group box face in order: background, two offset frames, then the caption over their top
 * line.
 */
#include "TGroupBox.h"

#include "Handles.h"

namespace win {

TGroupBox::TGroupBox(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                     std::wstring caption, Font FontSet::*font)
    : Container(appearance, bounds, parent, font), caption_(std::move(caption))
{
}

void TGroupBox::PaintFace(HDC dc, const RECT& client) const
{
    FillFace(dc, client);
    Selection font(dc, CurrentFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);

    // An etched line: white, with the shadow one pixel up and left of it.
    const int lineTop = metrics.tmHeight / 2 - 1;
    // The line runs through the middle of the caption's height: with tmHeight 16, lineTop is 7, so
    // the white frame starts at 8 and the shadow at 7.
    RECT frame{client.left + 1, lineTop + 1, client.right, client.bottom};
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    OffsetRect(&frame, -1, -1);
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));

    if (caption_.empty())
        return;
    const int margin = appearance().scale()(8);
    RECT text{margin, 0, margin, metrics.tmHeight};
    // Only measures, widening the empty rectangle to the caption's width.
    DrawTextW(dc, caption_.c_str(), int(caption_.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // The opaque text background covers the frame line behind the caption.
    SetBkMode(dc, OPAQUE);
    DrawTextW(dc, caption_.c_str(), int(caption_.size()), &text, DT_SINGLELINE);
}

} // namespace win
