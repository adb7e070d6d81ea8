#pragma once

#include "Pixels.h"
#include "StoredResources.h"

namespace resources {

// Decodes a compressed picture (the background JPEG, the button's PNG glyph) with the
// platform's decoder: libjpeg on Linux, WIC on Windows.
class PictureDecoder
{
public:
    virtual ~PictureDecoder() = default;
    // Pixels, or an error text for anything malformed, truncated or too large.
    virtual DecodedPicture Decode(Bytes data) const = 0;
};

} // namespace resources
