#pragma once

#include "Pixels.h"
#include "StoredResources.h"

#include <vector>

namespace resources {

// A DIB without file header (BITMAPINFOHEADER, palette, uncompressed rows of 1, 4 or 8 bits
// a pixel, or 24 bits; at most 16384 pixels a side) -> pixels; empty when anything is
// malformed or out of bounds.
Pixels ReadDib(Bytes data);

// A complete bitmap file ("BM" file header, then the DIB) -> pixels; empty when the file
// header is missing or anything is malformed.
Pixels ReadBitmapFile(Bytes data);

// Each image of an icon file (.ico) in the order of its directory: a DIB, or a PNG file;
// empty when the directory does not fit in the file.
std::vector<Bytes> IconFileImages(Bytes data);

// One DIB image of an icon file (its rows of 1 to 32 bits a pixel, then its mask) -> pixels,
// transparent (0) where the mask says so; empty when anything is malformed.
Pixels ReadIconImage(Bytes dib);

// The first image of an icon file (.ico, its image a DIB) -> pixels, transparent (0) where its
// mask says so; empty when anything is malformed.
Pixels ReadIconFile(Bytes data);

} // namespace resources
