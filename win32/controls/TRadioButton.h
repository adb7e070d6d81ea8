#pragma once

#include "Control.h"

#include <functional>
#include <string>

namespace win {

// A radio button among the radio buttons of its parent. Checking it from code fires
// nothing; a click, the space bar or an arrow key that checks it fires OnClick. Only the
// checked button is a tab stop, so Tab lands on the choice already made.
//
// Windows reports a click when the focus reaches an unchecked radio button (wine does
// not), so the focus moved by an arrow key is a choice here whatever the system reports,
// and the focus that arrives by Tab never is.
class TRadioButton : public WinControl
{
public:
    TRadioButton(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                 const std::wstring& caption, int tag, Font FontSet::*font = &FontSet::window);
    ~TRadioButton() override;

    int Tag() const { return tag_; }
    bool Checked() const;
    void SetChecked(bool checked);
    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    // Where it stands in its parent at the current dpi; the answer list arranges its own.
    void SetRect(const RECT& rect);

    std::function<void(TRadioButton& sender)> OnClick;

    bool OnCommand(HWND from, WORD code) override;

private:
    static LRESULT CALLBACK WatchFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    void Choose();
    void TurnSiblingsOff();

    int tag_;
};

} // namespace win
