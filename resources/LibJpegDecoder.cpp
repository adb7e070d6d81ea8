#include "LibJpegDecoder.h"

#include "LibJpegLibrary.h"

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace resources {

namespace {

constexpr JDIMENSION maxSide = 16384;

// libjpeg's own handler ends the process on an error; this one jumps back to the decoder.
struct ErrorHandler
{
    jpeg_error_mgr manager; // first, so libjpeg's pointer to it leads back here
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

ErrorHandler* HandlerOf(j_common_ptr info)
{
    return reinterpret_cast<ErrorHandler*>(info->err);
}

[[noreturn]] void JumpOnError(j_common_ptr info)
{
    ErrorHandler* handler = HandlerOf(info);
    handler->manager.format_message(info, handler->message);
    std::longjmp(handler->jump, 1);
}

// Keeps the first warning (corrupt or missing data) instead of printing it; trace output is
// dropped.
void KeepFirstWarning(j_common_ptr info, int level)
{
    ErrorHandler* handler = HandlerOf(info);
    if (level >= 0 || handler->warned)
        return;
    handler->manager.format_message(info, handler->message);
    handler->warned = true;
}

// Everything the decoding needs to outlive a longjmp: the decompressor and the pixels.
struct Decompressor
{
    explicit Decompressor(const LibJpegLibrary& library) : jpeg(library)
    {
        info.err = jpeg.std_error(&errors.manager);
        errors.manager.error_exit = JumpOnError;
        errors.manager.emit_message = KeepFirstWarning;
    }
    ~Decompressor()
    {
        if (created)
            jpeg.destroy_decompress(&info);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    const LibJpegLibrary& jpeg;
    jpeg_decompress_struct info{};
    ErrorHandler errors{};
    bool created = false;
    Pixels pixels;
};

bool Allocate(Decompressor& d) noexcept
{
    try {
        d.pixels.argb.resize(std::size_t(d.info.output_width) * d.info.output_height);
    } catch (const std::bad_alloc&) {
        std::strcpy(d.errors.message, "Out of memory");
        return false;
    }
    d.pixels.width = int(d.info.output_width);
    d.pixels.height = int(d.info.output_height);
    return true;
}

// libjpeg writes each pixel as the bytes of one 0xAARRGGBB word, with alpha 0xff.
constexpr J_COLOR_SPACE wordColourSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Returns false after a libjpeg error; the message is then in the handler. Nothing in this frame
// needs a destructor, since a libjpeg error leaves it by longjmp.
bool DecodeInto(Decompressor& d, Bytes data)
{
    jpeg_decompress_struct* const info = &d.info;
    const LibJpegLibrary& jpeg = d.jpeg;
    if (setjmp(d.errors.jump))
        return false;
    // Refuses, through the error handler, a library built for another interface version.
    jpeg.create_decompress(info, JPEG_LIB_VERSION, sizeof *info);
    d.created = true;
    jpeg.mem_src(info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg.read_header(info, TRUE);
    if (info->image_width > maxSide || info->image_height > maxSide) {
        std::snprintf(d.errors.message, sizeof d.errors.message, "Picture too large (%u x %u)",
                      info->image_width, info->image_height);
        return false;
    }
    info->out_color_space = wordColourSpace;
    jpeg.start_decompress(info);
    if (!Allocate(d))
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(d.pixels.argb.data() + std::size_t(info->output_scanline) *
                                                                  std::size_t(info->output_width));
        jpeg.read_scanlines(info, &row, 1);
    }
    jpeg.finish_decompress(info);
    return true;
}

} // namespace

DecodedPicture LibJpegDecoder::Decode(Bytes data) const
{
    const LibJpegLibrary library;
    if (!library.error().empty())
        return {Pixels(), library.error()};
    Decompressor decompressor(library);
    const bool decoded = DecodeInto(decompressor, data);
    if (!decoded || decompressor.errors.warned)
        return {Pixels(), decompressor.errors.message};
    return {std::move(decompressor.pixels), std::string()};
}

} // namespace resources
