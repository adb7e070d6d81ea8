#pragma once

#include "Pixels.h"
#include "StoredResources.h"

namespace resources {

// A DIB without file header (BITMAPINFOHEADER, palette, uncompressed rows of 1, 4 or 8 bits
// a pixel, or 24 bits; at most 16384 pixels a side) -> pixels; empty when anything is
// malformed or out of bounds.
Pixels ReadDib(Bytes data);

// A complete bitmap file ("BM" file header, then the DIB) -> pixels; empty when the file
// header is missing or anything is malformed.
Pixels ReadBitmapFile(Bytes data);

} // namespace resources
