/*
 * Ties a window to its C++ object through the window's GWLP_USERDATA slot: Proc fills the slot
 * from the creation parameter at WM_NCCREATE, then looks the object up there and passes later
 * messages to its WndProc. Window and object may go in either order, since WM_NCDESTROY and the
 * destructor both empty the slot. RegisterOwnClass has to run before CreateOwnWindow uses the
 * class name.
 */
#include "WindowOwner.h"

#include "MessageLoop.h"

namespace win {

WindowOwner::~WindowOwner()
{
    // A message that comes while the window outlives its owner goes to DefWindowProc.
    if (own_ && IsWindow(own_))
        SetWindowLongPtrW(own_, GWLP_USERDATA, 0);
}

void WindowOwner::RegisterOwnClass(WNDCLASSEXW looks)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    // The first registration of a name wins: a later call with other looks changes nothing.
    if (GetClassInfoExW(instance, looks.lpszClassName, &registered))
        return;
    looks.cbSize = sizeof looks;
    looks.lpfnWndProc = &Proc;
    looks.hInstance = instance;
    looks.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassExW(&looks);
}

void WindowOwner::CreateOwnWindow(const wchar_t* className, DWORD exStyle, DWORD style,
                                  const wchar_t* title, const RECT& rect, HWND parent)
{
    CreateWindowExW(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT CALLBACK WindowOwner::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<WindowOwner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(self));
        self->own_ = window;
        self->Attach(window);
    }
    auto* self = reinterpret_cast<WindowOwner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // WM_GETMINMAXINFO can come ahead of WM_NCCREATE, while the slot is still empty.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->own_ = nullptr;
        self->Detach();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded([&] { return self->WndProc(message, wParam, lParam); });
}

} // namespace win
