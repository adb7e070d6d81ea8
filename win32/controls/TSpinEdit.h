#pragma once

#include "Control.h"
#include "Handles.h"

#include <string>

namespace win {

// A number box with up and down arrows. Its whole text is checked by the range rule after
// every change; it is set to the range the text stands for when the box loses the focus or
// is stepped.
class TSpinEdit : public WinControl
{
public:
    TSpinEdit(const Appearance& appearance, layout::Bounds bounds, HWND parent, int value,
              int maxLength);
    ~TSpinEdit() override;

    std::wstring Text() const;
    void SetText(const std::wstring& text);
    // The range the text stands for.
    int Value() const;
    // Shows a range, which the arrows then step from.
    void SetValue(int value);
    HWND UpDownHandle() const { return upDown_; }

    void Rescale() override;
    bool OnCommand(HWND from, WORD code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    static LRESULT CALLBACK TakeRange(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR data);
    // A number too wide for the field ("1000") is shown in a smaller size of the font.
    void FitText();

    HWND upDown_ = nullptr;
    Font fitted_;
    int fittedHeight_ = 0;
};

} // namespace win
