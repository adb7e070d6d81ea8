#pragma once

#include "PictureDecoder.h"

namespace resources {

// JPEG through libjpeg (Linux). Every libjpeg error, and any warning about corrupt or
// truncated data, comes back as the error text; pictures wider or taller than 16384 pixels
// are refused before any memory is taken for them.
class LibJpegDecoder final : public PictureDecoder
{
public:
    DecodedPicture Decode(Bytes data) const override;
};

} // namespace resources
