#pragma once

#include "Pixels.h"
#include "StoredResources.h"

#include <string>
#include <string_view>

// The stored pictures as addresses the page's <img> elements show.
namespace web {

// A PNG of the pixels, drawn through a canvas, as a data: address; empty for no pixels.
std::string PictureUrl(const resources::Pixels& pixels);

// The bytes as they are (a JPEG or PNG the browser decodes), as a blob: address.
std::string BlobUrl(resources::Bytes bytes, std::string_view mimeType);

// A `srcset` for a picture: its stored drawing at `oneX` for screens of one device pixel per
// CSS pixel, and the larger drawings that the site carries beside the page (the files
// `twoX` and `threeX`, resources::names::Yes2xFile …) for screens of two and three; empty
// without `oneX`.
std::string Srcset(std::string_view oneX, std::string_view twoX, std::string_view threeX);

} // namespace web
