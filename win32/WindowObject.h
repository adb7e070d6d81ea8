#pragma once

#include <windows.h>

namespace win {

// For a window procedure whose windows are created with their object as the creation
// parameter: the object, which holds the window's handle in `handle` from WM_NCCREATE on.
// Null before that, and at WM_NCDESTROY, where the object lets go of the window.
template <class Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam, HWND Object::*handle)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->*handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->*handle = nullptr;
        return nullptr;
    }
    return self;
}

} // namespace win
