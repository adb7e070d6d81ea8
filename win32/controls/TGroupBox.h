#pragma once

#include "Container.h"

#include <string>

namespace win {

// A group frame, with its caption (if any) on the frame's top line.
class TGroupBox : public Container
{
public:
    TGroupBox(const Appearance& appearance, layout::Bounds bounds, HWND parent,
              std::wstring caption = {}, Font FontSet::*font = &FontSet::window);

protected:
    void PaintFace(HDC dc, const RECT& client) const override;

private:
    std::wstring caption_;
};

} // namespace win
