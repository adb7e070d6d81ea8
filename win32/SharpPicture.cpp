/*
 * Caches a picture in two stages, the decoded source for one stored factor and its reduction to
 * one size, so that a repeated call with the same dpi and size decodes and reduces nothing.
 */
#include "SharpPicture.h"

#include "Dpi.h"

namespace win {

const DibSection& SharpPicture::At(int dpi, int width, int height) const
{
    if (dpi <= DesignDpi || width <= 0 || height <= 0) {
        // source_ and factor_ are kept, so going back to the same higher dpi needs no new
        // decoding.
        shown_ = DibSection();
        return shown_;
    }
    const resources::StoredPicture stored =
        resources::PictureFor(picture_, double(dpi) / DesignDpi);
    if (stored.factor != factor_) {
        factor_ = stored.factor;
        source_ = decoder_->Decode(resources::StoredBytes(stored.name, stored.type)).pixels;
        // The old reduction came from another source; emptying it forces a new one even at an
        // unchanged size.
        shown_ = DibSection();
    }
    if (!source_.empty() && (shown_.width() != width || shown_.height() != height))
        shown_ = DibSection::FromPixels(resources::Reduced(source_, width, height));
    return shown_;
}

} // namespace win
