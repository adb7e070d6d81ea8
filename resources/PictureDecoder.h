#pragma once

#include "Pixels.h"
#include "StoredResources.h"

namespace resources {

// Decodes a compressed picture with the platform's decoder: libjpeg on Linux (the background
// JPEG; Qt reads the button's PNG glyph there), WIC on Windows.
class PictureDecoder
{
public:
    virtual ~PictureDecoder() = default;
    // Pixels, or an error text for anything malformed, truncated or too large.
    virtual DecodedPicture Decode(Bytes data) const = 0;
};

} // namespace resources
