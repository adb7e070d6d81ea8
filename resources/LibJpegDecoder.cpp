#include "LibJpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include <jpeglib.h>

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
    Decompressor()
    {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = JumpOnError;
        errors.manager.emit_message = KeepFirstWarning;
        jpeg_create_decompress(&info);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct info{};
    ErrorHandler errors{};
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
    if (setjmp(d.errors.jump))
        return false;
    jpeg_mem_src(info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(info, TRUE);
    if (info->image_width > maxSide || info->image_height > maxSide) {
        std::snprintf(d.errors.message, sizeof d.errors.message, "Picture too large (%u x %u)",
                      info->image_width, info->image_height);
        return false;
    }
    info->out_color_space = wordColourSpace;
    jpeg_start_decompress(info);
    if (!Allocate(d))
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(d.pixels.argb.data() + std::size_t(info->output_scanline) *
                                                                  std::size_t(info->output_width));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

DecodedPicture LibJpegDecoder::Decode(Bytes data) const
{
    Decompressor decompressor;
    const bool decoded = DecodeInto(decompressor, data);
    if (!decoded || decompressor.errors.warned)
        return {Pixels(), decompressor.errors.message};
    return {std::move(decompressor.pixels), std::string()};
}

} // namespace resources
