#pragma once

#include "ResourceLookup.h"

#include <QImage>

// A stored picture's larger version for the screen a widget paints on: made when it first
// paints above 100 %, and again when the screen's pixel ratio or the size shown changes.
class SharpPicture
{
public:
    explicit SharpPicture(resources::Picture picture) : picture_(picture) {}

    // The picture `shown` pixels big at `ratio`; null at 100 % (the 1x picture is drawn
    // then) and when it is missing.
    const QImage& At(QSize shown, qreal ratio)
    {
        if (ratio <= 1)
            image_ = QImage();
        else if (image_.isNull() || image_.devicePixelRatio() != ratio ||
                 image_.deviceIndependentSize().toSize() != shown)
            image_ = resources::SharpPicture(picture_, shown, ratio);
        return image_;
    }

private:
    resources::Picture picture_;
    QImage image_;
};
