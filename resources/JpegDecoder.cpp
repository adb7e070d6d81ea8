#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace resources {

namespace {

// Larger pictures are refused before any memory is taken for them.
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

class Decompressor
{
public:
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
};

QImage AllocateFor(const jpeg_decompress_struct& info)
{
    return QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
}

// Returns false after a libjpeg error; the message is then in the handler. Nothing in this frame
// needs a destructor, since a libjpeg error leaves it by longjmp.
bool Decode(Decompressor& d, QByteArrayView data, QImage& out)
{
    jpeg_decompress_struct* const info = &d.info;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(info, TRUE);
    if (info->image_width > maxSide || info->image_height > maxSide) {
        std::snprintf(d.errors.message, sizeof d.errors.message, "Picture too large (%u x %u)",
                      info->image_width, info->image_height);
        return false;
    }
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    out = AllocateFor(*info);
    if (out.isNull()) {
        std::strcpy(d.errors.message, "Out of memory");
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out.scanLine(int(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

JpegImage DecodeJpeg(QByteArrayView data)
{
    Decompressor decompressor;
    QImage image;
    const bool decoded = Decode(decompressor, data, image);
    if (!decoded || decompressor.errors.warned)
        return {QImage(), QString::fromLocal8Bit(decompressor.errors.message)};
    return {image, QString()};
}

} // namespace resources
