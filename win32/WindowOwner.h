#pragma once

#include <windows.h>

namespace win {

// An object with a window of a class of its own, which hands it every message: the object
// comes to the window as its creation parameter, learns the window at WM_NCCREATE and
// handles what follows with WndProc, until WM_NCDESTROY or until it is destroyed itself.
class WindowOwner
{
public:
    WindowOwner(const WindowOwner&) = delete;
    WindowOwner& operator=(const WindowOwner&) = delete;

protected:
    WindowOwner() = default;
    ~WindowOwner();

    // Registers the class once: `looks` gives its name and anything beyond the arrow
    // cursor (an icon, a background brush).
    static void RegisterOwnClass(WNDCLASSEXW looks);
    // Creates a window of such a class at `rect`.
    void CreateOwnWindow(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* title,
                         const RECT& rect, HWND parent);

    virtual void Attach(HWND window) = 0;
    // After WM_NCDESTROY no more messages come.
    virtual void Detach() {}
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND own_ = nullptr;
};

} // namespace win
