/*
 * Turns stored pictures into address strings for image elements. Raw pixels are reordered, painted
 * on an off-screen canvas and exported as PNG text, while already encoded bytes are wrapped
 * unchanged in a blob. Both routes pass their data through Copy, so the C++ buffers need not
 * outlive the call. Empty input gives an empty string, which Srcset in turn answers with an empty
 * string.
 */
#include "Pictures.h"

#include "Dom.h"

#include <cstdint>
#include <vector>

namespace web {

namespace {

std::vector<std::uint8_t> Rgba(const resources::Pixels& pixels)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.argb.size() * 4);
    for (std::uint32_t argb : pixels.argb) {
        // ImageData wants red first and alpha last: 0x80FF4020 becomes FF, 40, 20, 80.
        rgba.push_back(std::uint8_t(argb >> 16));
        rgba.push_back(std::uint8_t(argb >> 8));
        rgba.push_back(std::uint8_t(argb));
        rgba.push_back(std::uint8_t(argb >> 24));
    }
    return rgba;
}

// A copy in JavaScript's own memory, which outlives the vector.
val Copy(const std::uint8_t* data, std::size_t size)
{
    return val::global("Uint8ClampedArray").new_(emscripten::typed_memory_view(size, data));
}

} // namespace

std::string PictureUrl(const resources::Pixels& pixels)
{
    if (pixels.empty())
        return {};
    val context = MemoryCanvas(pixels.width, pixels.height);
    const std::vector<std::uint8_t> rgba = Rgba(pixels);
    val image =
        val::global("ImageData").new_(Copy(rgba.data(), rgba.size()), pixels.width, pixels.height);
    context.call<void>("putImageData", image, 0, 0);
    return context["canvas"].call<std::string>("toDataURL", Utf8("image/png"));
}

std::string BlobUrl(resources::Bytes bytes, std::string_view mimeType)
{
    if (bytes.empty())
        return {};
    val parts = val::array();
    parts.call<void>("push", Copy(bytes.data(), bytes.size()));
    val options = val::object();
    options.set("type", Utf8(mimeType));
    val blob = val::global("Blob").new_(parts, options);
    // The registered address keeps the blob alive after these local handles are gone.
    return val::global("URL").call<std::string>("createObjectURL", blob);
}

std::string Srcset(std::string_view oneX, std::string_view twoX, std::string_view threeX)
{
    if (oneX.empty())
        return {};
    return std::string(oneX) + " 1x, " + std::string(twoX) + " 2x, " + std::string(threeX) + " 3x";
}

} // namespace web
