#include "ResourceLookup.h"

#include "BitmapReader.h"
#include "LibJpegDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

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
    // The format is known: asking every image plugin whether it reads it instead would load
    // all of them (0.1 MiB and a millisecond before the first paint).
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

quint32 U32(Bytes data, std::size_t at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

// The first image of an .ico file: a DIB of twice the icon's height, its colour rows and then
// a one-bit AND mask whose set bits are transparent. Read here instead of by Qt's ICO plugin,
// whose reading cost the start-up nearly 1 M instructions.
Pixels ReadIcon(Bytes ico)
{
    constexpr std::size_t entryAt = 6;
    if (ico.size() < entryAt + 16 || qFromLittleEndian<quint16>(ico.data() + 4) == 0)
        return {};
    const std::size_t size = U32(ico, entryAt + 8);
    const std::size_t offset = U32(ico, entryAt + 12);
    if (offset > ico.size() || size > ico.size() - offset || size < 40)
        return {};
    std::vector<unsigned char> dib(ico.begin() + std::ptrdiff_t(offset),
                                   ico.begin() + std::ptrdiff_t(offset + size));
    const qint32 doubledHeight = qFromLittleEndian<qint32>(dib.data() + 8);
    if (doubledHeight <= 0 || doubledHeight % 2 != 0)
        return {};
    qToLittleEndian<qint32>(doubledHeight / 2, dib.data() + 8);
    Pixels icon = ReadDib(dib);
    if (icon.empty())
        return {};

    // The reader has checked the header: a palette of at most 2^bitCount colours.
    const std::size_t bitCount = qFromLittleEndian<quint16>(dib.data() + 14);
    const std::size_t colours = U32(dib, 32) ? U32(dib, 32) : std::size_t(1) << bitCount;
    const std::size_t width = std::size_t(icon.width);
    const std::size_t rows = std::size_t(icon.height);
    const std::size_t maskStride = (width + 31) / 32 * 4;
    const std::size_t maskAt = U32(dib, 0) + 4 * colours + (width * bitCount + 31) / 32 * 4 * rows;
    if (maskAt + maskStride * rows > dib.size())
        return {};
    for (std::size_t y = 0; y < rows; ++y) {
        const unsigned char* mask = dib.data() + maskAt + maskStride * (rows - 1 - y);
        for (std::size_t x = 0; x < width; ++x)
            if (mask[x / 8] & (0x80 >> x % 8))
                icon.argb[y * width + x] = 0;
    }
    return icon;
}

using PixelRows = std::vector<std::uint32_t>;

void FreeRows(void* rows)
{
    std::unique_ptr<PixelRows>(static_cast<PixelRows*>(rows));
}

} // namespace

QImage ToQImage(Pixels pixels)
{
    if (pixels.empty())
        return {};
    const bool opaque = std::all_of(pixels.argb.cbegin(), pixels.argb.cend(),
                                    [](std::uint32_t p) { return p >> 24 == 0xff; });
    // The image takes the rows over instead of copying them (half a megabyte for the
    // background) and frees them with itself.
    auto rows = std::make_unique<PixelRows>(std::move(pixels.argb));
    QImage image(reinterpret_cast<uchar*>(rows->data()), pixels.width, pixels.height,
                 qsizetype(pixels.width) * qsizetype(sizeof(std::uint32_t)),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32, FreeRows, rows.get());
    if (image.isNull())
        return {};
    rows.release();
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
    return ToQImage(
        LibJpegDecoder().Decode(StoredBytes(names::Background, names::JpegType)).pixels);
}

QImage ButtonGlyph()
{
    return ImageFromStream(StoredBytes(names::Glyph, names::PngType), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

QIcon ProgramIcon()
{
    const QImage image = ToQImage(ReadIcon(StoredBytes(names::MainIcon, names::IconType)));
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace resources
