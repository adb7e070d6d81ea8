#include "Control.h"

#include "MessageLoop.h"

namespace win {
namespace {

constexpr wchar_t OwnerProperty[] = L"Tolvi.Control";

} // namespace

WinControl::~WinControl()
{
    for (HWND window : adopted_)
        if (IsWindow(window))
            RemovePropW(window, OwnerProperty);
}

WinControl* WinControl::Of(HWND window)
{
    return window ? static_cast<WinControl*>(GetPropW(window, OwnerProperty)) : nullptr;
}

void WinControl::RegisterOwnClass(const wchar_t* name)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, name, &wc))
        return;
    wc.lpfnWndProc = &OwnClassProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

LRESULT CALLBACK WinControl::OwnClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(self));
        self->Adopt(window);
    }
    auto* self = reinterpret_cast<WinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return Guarded([&] { return self->WndProc(message, wParam, lParam); });
}

LRESULT WinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(handle_, message, wParam, lParam);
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
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

void ArrangeTabOrder(std::initializer_list<HWND> windows)
{
    HWND previous = HWND_TOP;
    for (HWND window : windows) {
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

} // namespace win
