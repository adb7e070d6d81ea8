#include "TSpinEdit.h"

#include "CentredEdit.h"
#include "FittedFont.h"
#include "Range.h"
#include "Text.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace win {
namespace {

constexpr int UpDownWidth = 16;

// The messages by which an edit control's text changes other than the program's own.
bool MayEdit(UINT message)
{
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_KEYDOWN: // Delete
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
        return true;
    default:
        return false;
    }
}

} // namespace

TSpinEdit::TSpinEdit(const Appearance& appearance, layout::Bounds bounds, HWND parent, int value,
                     int maxLength)
    : WinControl(appearance, bounds, &FontSet::range)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Adopt(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 0, 0, 0,
                          0, parent, nullptr, instance, nullptr));
    SendMessageW(Handle(), EM_SETLIMITTEXT, WPARAM(maxLength), 0);
    SetWindowSubclass(Handle(), &TSpinEdit::TakeRange, 0, 0);
    CentreEditLine(Handle());
    upDown_ =
        CreateWindowExW(0, UPDOWN_CLASSW, L"",
                        WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK, 0,
                        0, 0, 0, parent, nullptr, instance, nullptr);
    Adopt(upDown_);
    SendMessageW(upDown_, UDM_SETRANGE32, WPARAM(practice::MinRange), LPARAM(practice::MaxRange));
    SendMessageW(upDown_, UDM_SETBUDDY, WPARAM(Handle()), 0);
    Rescale();
    SetValue(value);
}

TSpinEdit::~TSpinEdit()
{
    if (IsWindow(Handle()))
        RemoveWindowSubclass(Handle(), &TSpinEdit::TakeRange, 0);
}

std::wstring TSpinEdit::Text() const
{
    return WindowText(Handle());
}

void TSpinEdit::SetText(const std::wstring& text)
{
    SetWindowTextW(Handle(), text.c_str());
}

int TSpinEdit::Value() const
{
    return practice::RangeFromText(AsUtf16(Text()));
}

void TSpinEdit::SetValue(int value)
{
    SetText(std::to_wstring(value));
    SendMessageW(upDown_, UDM_SETPOS32, 0, LPARAM(value));
}

// The arrows are placed here rather than by UDS_ALIGNRIGHT, which some systems (wine)
// give a fixed width that does not follow the dpi.
void TSpinEdit::Rescale()
{
    const RECT r = appearance().scale()(Bounds());
    const int arrows = appearance().scale()(UpDownWidth);
    SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left - arrows, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(upDown_, nullptr, r.right - arrows, r.top, arrows, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(Handle(), WM_SETFONT, WPARAM(CurrentFont()), TRUE);
    fitted_.reset();
    fittedHeight_ = 0;
    FitText();
}

void TSpinEdit::FitText()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const DWORD margins = DWORD(SendMessageW(Handle(), EM_GETMARGINS, 0, 0));
    const int caret = GetSystemMetrics(SM_CXBORDER);
    const int room = client.right - LOWORD(margins) - HIWORD(margins) - caret;
    const int design = appearance().scale()(layout::RangeFontHeight);
    const int height = FittingPixelHeight(RangeFace, Text(), design, room, TextPlace::FromLeft);
    if (height == (fitted_ ? fittedHeight_ : design))
        return;
    Font font = height == design ? Font() : CreatePixelFont(RangeFace, height);
    SendMessageW(Handle(), WM_SETFONT, WPARAM(font ? font.get() : CurrentFont()), TRUE);
    fitted_ = std::move(font); // the old one only now, when the box no longer uses it
    fittedHeight_ = height;
}

bool TSpinEdit::OnCommand(HWND from, WORD code)
{
    if (from == Handle() && code == EN_CHANGE) {
        FitText();
        return true;
    }
    if (from != Handle() || code != EN_KILLFOCUS)
        return false;
    SetValue(Value());
    return true;
}

bool TSpinEdit::OnNotify(const NMHDR& header, LRESULT& result)
{
    if (header.hwndFrom != upDown_ || header.code != UDN_DELTAPOS)
        return false;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    SetValue(practice::SteppedRange(AsUtf16(Text()), change.iDelta));
    result = TRUE; // the box has its value already; the arrows need not set it again
    return true;
}

// Every change to the text, typed, pasted, cut, undone or from an input method, is taken
// as the range rule takes the whole text; a refused one leaves the text as it was, with a
// beep. The program's own texts (WM_SETTEXT) are ranges already.
LRESULT CALLBACK TSpinEdit::TakeRange(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR)
{
    if (!MayEdit(message))
        return DefSubclassProc(window, message, wParam, lParam);
    const std::wstring before = WindowText(window);
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(window, EM_GETSEL, WPARAM(&from), LPARAM(&to));
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    const std::wstring after = WindowText(window);
    if (after == before)
        return result;
    const practice::RangeEdit edit = practice::TakeRangeText(AsUtf16(after));
    if (edit.as == practice::TypedRange::Refused) {
        MessageBeep(0);
        SetWindowTextW(window, before.c_str());
        SendMessageW(window, EM_SETSEL, from, to);
    } else if (edit.taken != AsUtf16(after)) {
        DWORD caret = 0;
        SendMessageW(window, EM_GETSEL, WPARAM(&caret), 0);
        const std::wstring taken(edit.taken.begin(), edit.taken.end());
        SetWindowTextW(window, taken.c_str());
        const DWORD at = DWORD(std::min<std::size_t>(
            caret > edit.droppedInFront ? caret - edit.droppedInFront : 0, taken.size()));
        SendMessageW(window, EM_SETSEL, at, at);
    }
    return result;
}

} // namespace win
