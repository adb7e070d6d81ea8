/*
 * Hosts child windows on a button-face background and draws the windowless graphic controls
 * itself. Painting fills the face and then follows the order of Add, so a later control covers an
 * earlier one, and GraphicAt searches backwards to find the topmost. Commands and notifications go
 * first to the control that owns the sending window, and on to the parent window if it doesn't
 * handle them.
 */
#include "Container.h"

#include "Handles.h"

#include <windowsx.h>

#include <algorithm>

namespace win {
namespace {

constexpr wchar_t ContainerClass[] = L"TolviContainer";

// The menu key gives no point: the menu then opens below the focused window.
POINT ContextMenuPoint(LPARAM lParam)
{
    // Screen coordinates can be negative on a monitor left of the primary one, so (-1, 40) is
    // still a real point; just the pair (-1, -1) means the key.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (at.x != -1 || at.y != -1)
        return at;
    RECT rect{};
    GetWindowRect(GetFocus(), &rect);
    return {rect.left, rect.bottom};
}

} // namespace

void FillFace(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
}

Container::Container(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                     Font FontSet::*font)
    : WinControl(appearance, bounds, font)
{
    CreateOwnClassWindow(ContainerClass, WS_EX_CONTROLPARENT,
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"", parent);
}

void Container::Add(std::initializer_list<GraphicControl*> controls)
{
    for (GraphicControl* control : controls) {
        // graphics_ keeps plain pointers, so a control has to stay alive while the container can
        // still paint or hit-test it.
        control->SetParent(Handle());
        graphics_.push_back(control);
    }
}

const GraphicControl* Container::GraphicAt(POINT client) const
{
    const auto hit = std::find_if(graphics_.rbegin(), graphics_.rend(), [client](auto* control) {
        const RECT rect = control->Rect();
        return PtInRect(&rect, client) != FALSE;
    });
    return hit == graphics_.rend() ? nullptr : *hit;
}

void Container::Rescale()
{
    WinControl::Rescale();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void Container::PaintFace(HDC dc, const RECT& client) const
{
    FillFace(dc, client);
}

void Container::PaintClient(HDC dc, const RECT& client) const
{
    PaintFace(dc, client);
    for (const GraphicControl* control : graphics_) {
        const RECT rect = control->Rect();
        // IntersectClipRect can only shrink the clip region. Without a restore after each control,
        // the next one would show only where it overlaps those before it.
        SavedDc saved(dc);
        IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        control->Paint(dc, rect);
    }
}

LRESULT Container::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = Handle();
    switch (message) {
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(window, &client);
        PaintClient(HDC(wParam), client);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The colour goes behind the text and the returned brush fills the rest, so both have to
        // match the face.
        SetBkColor(HDC(wParam), GetSysColor(COLOR_BTNFACE));
        return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
    case WM_COMMAND: {
        HWND from = HWND(lParam);
        if (WinControl* owner = WinControl::Of(from);
            owner && owner->OnCommand(from, HIWORD(wParam)))
            return 0;
        return SendMessageW(GetParent(window), message, wParam, lParam);
    }
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        LRESULT result = 0;
        if (WinControl* owner = WinControl::Of(header.hwndFrom);
            owner && owner->OnNotify(header, result))
            return result;
        return SendMessageW(GetParent(window), message, wParam, lParam);
    }
    case WM_CONTEXTMENU:
        if (OnPopup) {
            const bool byKey = GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1;
            OnPopup(ContextMenuPoint(lParam), byKey);
            return 0;
        }
        break;
    default:
        break;
    }
    return WinControl::WndProc(message, wParam, lParam);
}

} // namespace win
