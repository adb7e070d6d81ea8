#pragma once

#include <QByteArrayView>
#include <QImage>

namespace resources {

// A palette DIB without file header (BITMAPINFOHEADER, palette, uncompressed rows of 1, 4 or 8
// bits a pixel) -> RGB32 QImage; a null QImage when anything is malformed or out of bounds.
QImage DecodePaletteDib(QByteArrayView data);

} // namespace resources
