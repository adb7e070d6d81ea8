#include "CentredEdit.h"

#include "Handles.h"

#include <commctrl.h>

namespace win {
namespace {

constexpr UINT_PTR CentringId = 0x7c3e;

int LineHeight(HWND edit)
{
    const WindowDc dc(edit);
    const Selection font(dc.get(), HFONT(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight;
}

// The room above the line, out of the client area the edit would have otherwise.
int RoomAbove(HWND edit, const RECT& client)
{
    const int spare = (client.bottom - client.top) - LineHeight(edit);
    return spare > 0 ? (spare + 1) / 2 : 0;
}

// The bands above and below the line, inside the frame, in the edit's own background.
void PaintBands(HWND edit)
{
    RECT window;
    GetWindowRect(edit, &window);
    RECT client;
    GetClientRect(edit, &client);
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    const int frame = client.left; // as wide above and below as at the sides
    const RECT bands[] = {
        {client.left, frame, client.right, client.top},
        {client.left, client.bottom, client.right, window.bottom - window.top - frame}};
    const WindowDc dc(edit, WindowDc::Frame::Included);
    const auto brush =
        HBRUSH(SendMessageW(GetParent(edit), WM_CTLCOLOREDIT, WPARAM(dc.get()), LPARAM(edit)));
    for (const RECT& band : bands)
        FillRect(dc.get(), &band, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
}

LRESULT CALLBACK Centre(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        RECT& client = *reinterpret_cast<RECT*>(lParam); // the first rectangle either way
        if (const int above = RoomAbove(edit, client); above > 0) {
            client.top += above;
            client.bottom = client.top + LineHeight(edit);
        }
        return result;
    }
    case WM_NCPAINT: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        PaintBands(edit);
        return result;
    }
    case WM_NCHITTEST: {
        // A click above or below the line is a click into the box.
        const LRESULT hit = DefSubclassProc(edit, message, wParam, lParam);
        return hit == HTBORDER || hit == HTNOWHERE ? HTCLIENT : hit;
    }
    case WM_SETFONT: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, &Centre, CentringId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void CentreEditLine(HWND edit)
{
    SetWindowSubclass(edit, &Centre, CentringId, 0);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace win
