/*
 * Draws a flat button and follows the mouse by hand. Mouse messages set three flags, SetLook
 * repaints when one of the two visible flags changes, and PaintClient draws from them. A finished
 * click leaves as a WM_COMMAND to the parent window, and OnCommand turns that message, once it is
 * handed back here, into a call of OnClick. The press lasts as long as the mouse capture, so
 * mouseDown_ is cleared in WM_CAPTURECHANGED alone.
 */
#include "TSpeedButton.h"

#include "Handles.h"

#include <windowsx.h>

namespace win {
namespace {

constexpr wchar_t SpeedButtonClass[] = L"TolviSpeedButton";
constexpr int GlyphSpacing = 4;

bool Inside(HWND window, POINT client)
{
    RECT rect;
    GetClientRect(window, &rect);
    return PtInRect(&rect, client) != FALSE;
}

} // namespace

TSpeedButton::TSpeedButton(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                           std::wstring caption, Font FontSet::*font)
    : WinControl(appearance, bounds, font), caption_(std::move(caption))
{
    CreateOwnClassWindow(SpeedButtonClass, 0, WS_CHILD | WS_VISIBLE, caption_.c_str(), parent);
}

void TSpeedButton::SetGlyph(DibSection glyph)
{
    glyph_ = std::move(glyph);
    // Dropped here because PaintClient compares sizes only: a new glyph as large as the old one
    // would otherwise be drawn from the old scaled copy.
    scaledGlyph_ = DibSection();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::Rescale()
{
    WinControl::Rescale();
    InvalidateRect(Handle(), nullptr, FALSE);
}

bool TSpeedButton::OnCommand(HWND from, WORD code)
{
    if (from != Handle() || code != BN_CLICKED)
        return false;
    // With no OnClick set the message still counts as handled.
    if (OnClick)
        OnClick();
    return true;
}

void TSpeedButton::Clicked()
{
    HWND window = Handle();
    // Sent, not posted, so the parent has dealt with the click when this returns.
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                 LPARAM(window));
}

void TSpeedButton::SetLook(bool hot, bool pressed)
{
    // WM_MOUSEMOVE comes here for every movement; without this test each one would repaint the
    // button.
    if (hot == hot_ && pressed == pressed_)
        return;
    hot_ = hot;
    pressed_ = pressed;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::PaintClient(HDC dc, const RECT& client) const
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = client;
    if (pressed_)
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    else if (hot_)
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);

    const Scale& scale = appearance().scale();
    Selection font(dc, CurrentFont());
    RECT text{0, 0, 0, 0};
    // Only measures: the rectangle starts at 0, 0, so text.right and text.bottom become the
    // caption's width and height.
    DrawTextW(dc, caption_.c_str(), int(caption_.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    const int glyphWidth = glyph_ ? scale(glyph_.width()) : 0;
    const int glyphHeight = glyph_ ? scale(glyph_.height()) : 0;
    const int spacing = glyph_ ? scale(GlyphSpacing) : 0;
    const int shift = pressed_ ? 1 : 0;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // With a width of 100, a glyph of 16, a spacing of 4 and a text of 40, left is (100 - 60) / 2
    // = 20 and the text starts at 40; pressed, both move by 1.
    const int left = (width - (glyphWidth + spacing + text.right)) / 2 + shift;

    if (glyph_) {
        const DibSection* sharp =
            sharpGlyph_ ? &sharpGlyph_->At(scale.dpi(), glyphWidth, glyphHeight) : nullptr;
        if ((!sharp || !*sharp) &&
            (scaledGlyph_.width() != glyphWidth || scaledGlyph_.height() != glyphHeight))
            scaledGlyph_ = ScaledPremultiplied(glyph_, glyphWidth, glyphHeight);
        const int top = (height - glyphHeight) / 2 + shift;
        DrawBlended(dc, {left, top, left + glyphWidth, top + glyphHeight},
                    sharp && *sharp ? *sharp : scaledGlyph_);
    }
    const int textLeft = left + glyphWidth + spacing;
    const int textTop = (height - text.bottom) / 2 + shift;
    RECT at{textLeft, textTop, textLeft + text.right, textTop + text.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption_.c_str(), int(caption_.size()), &at, DT_SINGLELINE);
}

LRESULT TSpeedButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = Handle();
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEMOVE: {
        if (!hot_) {
            // One request yields one WM_MOUSELEAVE, so it is made again when the mouse comes back.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
        }
        const bool inside = Inside(window, at);
        // While the button is held, dragging off it leaves the raised edge, and dragging back
        // sinks it again.
        SetLook(inside || mouseDown_, mouseDown_ && inside);
        return 0;
    }
    case WM_MOUSELEAVE:
        SetLook(false, pressed_);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // No SetFocus: the focus stays where the user left it.
        SetCapture(window);
        mouseDown_ = true;
        SetLook(true, true);
        return 0;
    case WM_LBUTTONUP:
        if (mouseDown_) {
            const bool inside = Inside(window, at);
            // This sends WM_CAPTURECHANGED before it returns, so the press is already over when
            // Clicked runs the handler.
            ReleaseCapture();
            SetLook(inside, false);
            if (inside)
                Clicked();
        }
        return 0;
    case WM_CAPTURECHANGED:
        mouseDown_ = false;
        SetLook(hot_, false);
        return 0;
    case BM_CLICK:
        Clicked();
        return 0;
    default:
        return WinControl::WndProc(message, wParam, lParam);
    }
}

} // namespace win
