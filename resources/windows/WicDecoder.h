#pragma once

#include "PictureDecoder.h"

namespace resources {

// Decodes any picture the Windows Imaging Component knows (JPEG, PNG, ...) from memory into
// 32-bit BGRA pixels. Usable from any thread: each call initialises COM for itself when the
// thread has not done so yet, and leaves an existing apartment of either kind as it is.
class WicDecoder final : public PictureDecoder
{
public:
    DecodedPicture Decode(Bytes data) const override;
};

} // namespace resources
