/*
 * Drives a system radio button that does not check itself, keeping the check state in the window
 * alone. A click reaches OnCommand and a focus change reaches WatchFocus; both lead to Choose,
 * which checks the button through SetChecked and then fires OnClick. SetChecked also turns off the
 * checked sibling.
 */
#include "TRadioButton.h"

#include <commctrl.h>

namespace win {

TRadioButton::TRadioButton(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                           const std::wstring& caption, int tag, Font FontSet::*font)
    : WinControl(appearance, bounds, font), tag_(tag)
{
    const RECT r = appearance.scale()(bounds);
    Adopt(CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON,
                          r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                          GetModuleHandleW(nullptr), nullptr));
    SendMessageW(Handle(), WM_SETFONT, WPARAM(CurrentFont()), FALSE);
    // The subclass keeps a raw pointer to this object, so the destructor must remove it, with the
    // same function and id, while the window exists.
    SetWindowSubclass(Handle(), &TRadioButton::WatchFocus, 0, DWORD_PTR(this));
}

TRadioButton::~TRadioButton()
{
    if (IsWindow(Handle()))
        RemoveWindowSubclass(Handle(), &TRadioButton::WatchFocus, 0);
}

bool TRadioButton::Checked() const
{
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TRadioButton::SetChecked(bool checked)
{
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    SetWindowLongPtrW(Handle(), GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    if (checked)
        TurnSiblingsOff();
}

std::wstring TRadioButton::Caption() const
{
    return WindowText(Handle());
}

void TRadioButton::SetCaption(const std::wstring& caption)
{
    SetWindowTextW(Handle(), caption.c_str());
}

void TRadioButton::SetRect(const RECT& rect)
{
    SetWindowPos(Handle(), nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRadioButton::TurnSiblingsOff()
{
    for (HWND sibling = GetWindow(GetParent(Handle()), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // Null for a window without a control and for other kinds of control, so those are passed
        // over.
        auto* other = dynamic_cast<TRadioButton*>(WinControl::Of(sibling));
        if (other && other != this && other->Checked())
            other->SetChecked(false);
    }
}

void TRadioButton::Choose()
{
    // One arrow press can arrive both through WatchFocus and as BN_CLICKED; the second finds the
    // button checked, and OnClick fires once.
    if (Checked())
        return;
    SetChecked(true);
    if (OnClick)
        OnClick(*this);
}

bool TRadioButton::OnCommand(HWND, WORD code)
{
    if (code != BN_CLICKED)
        return false;
    // GetKeyState is negative while a key is down, so a click reported during Tab is handled
    // without choosing anything.
    if (GetKeyState(VK_TAB) >= 0)
        Choose();
    return true;
}

LRESULT CALLBACK TRadioButton::WatchFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self)
{
    // Default handling runs first, so the button has finished taking the focus before OnClick can
    // run.
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    const auto down = [](int key) { return GetKeyState(key) < 0; };
    if (message == WM_SETFOCUS && (down(VK_LEFT) || down(VK_RIGHT) || down(VK_UP) || down(VK_DOWN)))
        reinterpret_cast<TRadioButton*>(self)->Choose();
    return result;
}

} // namespace win
