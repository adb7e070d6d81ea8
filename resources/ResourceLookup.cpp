#include "ResourceLookup.h"

#include "BitmapReader.h"
#include "LibJpegDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <future>

namespace resources {

namespace {

QImage ImageFromStream(Bytes bytes, const char* format)
{
    if (bytes.empty())
        return {};
    QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer stream(&view);
    stream.open(QIODevice::ReadOnly);
    QImageReader reader(&stream, format);
    return reader.read();
}

QImage DecodeBackground()
{
    return ToQImage(
        LibJpegDecoder().Decode(StoredBytes(names::Background, names::JpegType)).pixels);
}

std::future<QImage>& PendingBackground()
{
    static std::future<QImage> pending;
    return pending;
}

} // namespace

QImage ToQImage(const Pixels& pixels)
{
    if (pixels.empty())
        return {};
    const bool opaque = std::all_of(pixels.argb.cbegin(), pixels.argb.cend(),
                                    [](std::uint32_t p) { return p >> 24 == 0xff; });
    QImage image(pixels.width, pixels.height,
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(pixels.argb.data() + std::size_t(y) * std::size_t(pixels.width), pixels.width,
                    reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

QImage LoadStandardBitmap(std::string_view name)
{
    return ToQImage(ReadDib(StoredBytes(name, names::Bitmap)));
}

QImage LoadBitmapFile(std::string_view name, std::string_view type)
{
    return ToQImage(ReadBitmapFile(StoredBytes(name, type)));
}

const unsigned char* FindSound(std::string_view name, std::string_view type)
{
    const Bytes bytes = StoredBytes(name, type);
    return bytes.empty() ? nullptr : bytes.data();
}

qsizetype SoundSize(std::string_view name, std::string_view type)
{
    return qsizetype(StoredBytes(name, type).size());
}

QImage BackgroundPicture()
{
    if (PendingBackground().valid())
        return PendingBackground().get();
    return DecodeBackground();
}

void StartDecodingBackground()
{
    // Decoded here instead when no thread can be started.
    PendingBackground() = std::async(std::launch::async | std::launch::deferred, DecodeBackground);
}

QImage ButtonGlyph()
{
    return ImageFromStream(StoredBytes(names::Glyph, names::PngType), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

QIcon ProgramIcon()
{
    const QImage image = ImageFromStream(StoredBytes(names::MainIcon, names::IconType), "ICO");
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace resources
