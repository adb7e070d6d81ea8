/*
 * Links each window to its control object through a window property, and paints windows of the
 * controls' own classes through a buffer. Adopt stores the control's address in the property,
 * where Of finds it again until the destructor takes it away. For an own-class window, WndProc
 * turns WM_PAINT into PaintBuffered, which calls the virtual PaintClient.
 */
#include "Control.h"

#include "Handles.h"

namespace win {
namespace {

constexpr wchar_t OwnerProperty[] = L"Tolvi.Control";

} // namespace

WinControl::~WinControl()
{
    // A window that outlives its control would otherwise leave Of returning a dangling pointer.
    for (HWND window : adopted_)
        if (IsWindow(window))
            RemovePropW(window, OwnerProperty);
}

WinControl* WinControl::Of(HWND window)
{
    return window ? static_cast<WinControl*>(GetPropW(window, OwnerProperty)) : nullptr;
}

void WinControl::CreateOwnClassWindow(const wchar_t* className, DWORD exStyle, DWORD style,
                                      const wchar_t* caption, HWND parent)
{
    WNDCLASSEXW looks{};
    looks.lpszClassName = className;
    RegisterOwnClass(looks);
    CreateOwnWindow(className, exStyle, style, caption, appearance_.scale()(bounds_), parent);
}

void WinControl::PaintClient(HDC, const RECT&) const {}

void WinControl::PaintBuffered() const
{
    PaintDc target(handle_);
    RECT client;
    GetClientRect(handle_, &client);
    if (IsRectEmpty(&client))
        return;
    MemoryDc buffer(target.get());
    Bitmap surface(CreateCompatibleBitmap(target.get(), client.right, client.bottom));
    Selection selected(buffer.get(), surface.get());
    PaintClient(buffer.get(), client);
    // The buffer starts at the client origin, so the same coordinates serve as source and
    // destination.
    const RECT& area = target.area();
    BitBlt(target.get(), area.left, area.top, area.right - area.left, area.bottom - area.top,
           buffer.get(), area.left, area.top, SRCCOPY);
}

LRESULT WinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Nonzero tells Windows the background is done, so nothing is erased on screen before the
        // buffer is copied.
        return 1;
    case WM_PAINT:
        PaintBuffered();
        return 0;
    default:
        return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void WinControl::Adopt(HWND window)
{
    if (!window)
        return;
    if (!handle_)
        handle_ = window;
    SetPropW(window, OwnerProperty, this);
    adopted_.push_back(window);
}

void WinControl::Rescale()
{
    const RECT r = appearance_.scale()(bounds_);
    // SWP_NOZORDER makes the null second argument ignored, so the tab order survives.
    SetWindowPos(handle_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(handle_, WM_SETFONT, WPARAM(CurrentFont()), TRUE);
}

bool WinControl::OnCommand(HWND, WORD)
{
    return false;
}

bool WinControl::OnNotify(const NMHDR&, LRESULT&)
{
    return false;
}

std::wstring WindowText(HWND window)
{
    // The length leaves out the terminating null, and may be larger than the text: "abc" needs 4
    // characters, and the resize then keeps the 3 copied.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

void ArrangeTabOrder(std::initializer_list<HWND> windows)
{
    ArrangeTabOrder(std::span(windows.begin(), windows.size()));
}

void ArrangeTabOrder(std::span<const HWND> windows)
{
    // Each window goes directly behind the one before it, so {a, b, c} ends with a in front.
    HWND previous = HWND_TOP;
    for (HWND window : windows) {
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

} // namespace win
