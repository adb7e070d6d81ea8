#pragma once

#include "Container.h"

namespace win {

// A panel with a raised bevel one pixel wide and no caption.
class TPanel : public Container
{
public:
    using Container::Container;

protected:
    void PaintFace(HDC dc, const RECT& client) const override
    {
        FillFace(dc, client);
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
};

} // namespace win
