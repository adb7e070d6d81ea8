#pragma once

#include "GraphicControl.h"

#include <optional>
#include <string>

namespace win {

struct LabelStyle
{
    Font FontSet::*font = &FontSet::window;
    std::optional<COLORREF> colour; // the system's window text colour when empty
    UINT alignment = DT_LEFT;       // DT_LEFT or DT_CENTER
    bool autoSize = false;          // grows with its text from its top-left corner
    bool transparent = false;
};

// A line of text painted by its parent: on the button face, or straight over what is
// beneath it when transparent.
class TLabel : public GraphicControl
{
public:
    using Style = LabelStyle;

    TLabel(const Appearance& appearance, layout::Bounds bounds, std::wstring caption,
           Style style = {});

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);

    RECT Rect() const override;
    void Paint(HDC dc, const RECT& rect) const override;

private:
    UINT Format() const { return DT_EXPANDTABS | style_.alignment; }

    std::wstring caption_;
    Style style_;
};

} // namespace win
