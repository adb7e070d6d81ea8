#pragma once

#include "Control.h"
#include "Dib.h"
#include "SharpPicture.h"

#include <functional>
#include <optional>
#include <string>

namespace win {

// A flat button that never takes the focus: it shows an edge only while the mouse is over
// it, and its glyph stands left of its caption, the two centred together.
class TSpeedButton : public WinControl
{
public:
    TSpeedButton(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                 std::wstring caption, Font FontSet::*font);

    const std::wstring& Caption() const { return caption_; }
    // A picture with straight alpha, shown at its size times the dpi scale.
    void SetGlyph(DibSection glyph);
    // The glyph above 96 dpi: the picture drawn for the dpi.
    void SetSharpGlyph(SharpPicture sharp) { sharpGlyph_.emplace(std::move(sharp)); }

    std::function<void()> OnClick;

    void Rescale() override;
    bool OnCommand(HWND from, WORD code) override;

private:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintClient(HDC dc, const RECT& client) const override;
    void SetLook(bool hot, bool pressed);
    void Clicked();

    std::wstring caption_;
    DibSection glyph_;
    mutable DibSection scaledGlyph_;
    std::optional<SharpPicture> sharpGlyph_;
    bool hot_ = false;
    bool pressed_ = false;
    bool mouseDown_ = false;
};

} // namespace win
