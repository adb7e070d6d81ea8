#pragma once

#include "Dib.h"
#include "PictureDecoder.h"
#include "SharpPictures.h"

namespace win {

// A stored picture's larger version for the window's dpi: the 2x or 3x picture, decoded when
// first needed and reduced to the size it is shown at with an area filter, made again when
// the dpi or the size changes (a move to a screen of another scale).
class SharpPicture
{
public:
    SharpPicture(const resources::PictureDecoder& decoder, resources::Picture picture)
        : decoder_(&decoder), picture_(picture)
    {
    }

    // The picture width x height at `dpi`, premultiplied; null at 96 dpi and below, where the
    // 1x picture is drawn as it always was, and when it is missing.
    const DibSection& At(int dpi, int width, int height) const;

private:
    const resources::PictureDecoder* decoder_;
    resources::Picture picture_;
    mutable int factor_ = 0; // of source_
    mutable resources::Pixels source_;
    mutable DibSection shown_;
};

} // namespace win
