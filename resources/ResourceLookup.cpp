#include "ResourceLookup.h"

#include "BitmapReader.h"
#include "LibJpegDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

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

Pixels ToPixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Pixels pixels{argb.width(), argb.height(), {}};
    pixels.argb.reserve(std::size_t(argb.width()) * std::size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        pixels.argb.insert(pixels.argb.end(), line, line + argb.width());
    }
    return pixels;
}

QImage LoadStandardBitmap(std::string_view name)
{
    return ToQImage(ReadDib(StoredBytes(name, names::BitmapType)));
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

QIcon ButtonGlyphIcon()
{
    QIcon icon(QPixmap::fromImage(ButtonGlyph()));
    // Sized in device pixels, as the 1x one: for a scale between them the icon reduces the
    // next larger one smoothly, where pictures that carried their pixel ratio would make it
    // enlarge the next smaller one.
    for (const double ratio : {2.0, 3.0}) {
        QImage sharp = SharpPicture(Picture::Glyph, QSize(24, 24), ratio);
        sharp.setDevicePixelRatio(1);
        if (!sharp.isNull())
            icon.addPixmap(QPixmap::fromImage(sharp));
    }
    return icon;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const Bytes image : IconFileImages(StoredBytes(names::Program, names::IconType))) {
        constexpr unsigned char png[] = {0x89, 'P', 'N', 'G'};
        const bool isPng = image.size() > sizeof png && std::equal(png, png + 4, image.begin());
        const QImage picture =
            isPng ? ImageFromStream(image, "PNG") : ToQImage(ReadIconImage(image));
        if (picture.isNull())
            continue;
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

QImage SharpPicture(Picture picture, QSize shown, qreal ratio)
{
    if (ratio <= 1 || shown.isEmpty())
        return {};
    const StoredPicture stored = PictureFor(picture, ratio);
    const Bytes bytes = StoredBytes(stored.name, stored.type);
    const QImage source =
        stored.type == names::JpegType
            ? ToQImage(LibJpegDecoder().Decode(bytes).pixels)
            : ImageFromStream(bytes, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (source.isNull())
        return {};
    const QSize device = (QSizeF(shown) * ratio).toSize();
    QImage sharp = source.size() == device
                       ? source
                       : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sharp.setDevicePixelRatio(ratio);
    return sharp;
}

} // namespace resources
