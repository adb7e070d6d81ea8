#include "ResourceLookup.h"

#include "DibDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <utility>

namespace resources {

namespace {

StoredBytesOverride storedBytesOverride;

QImage ImageFromStream(QByteArrayView bytes, const char* format)
{
    if (bytes.isEmpty())
        return {};
    QByteArray view = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer stream(&view);
    stream.open(QIODevice::ReadOnly);
    QImageReader reader(&stream, format);
    return reader.read();
}

constexpr qsizetype iconDirSize = 6;
constexpr qsizetype iconEntrySize = 16;
constexpr qsizetype dibHeaderSize = 40;

quint32 U32(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

// The image that the first entry of an icon resource points to: a palette DIB whose
// height counts its colour rows and then its AND mask rows. Empty when out of bounds.
QByteArrayView FirstIconImage(QByteArrayView ico)
{
    if (ico.size() < iconDirSize + iconEntrySize ||
        qFromLittleEndian<quint16>(ico.data() + 2) != 1 ||
        qFromLittleEndian<quint16>(ico.data() + 4) == 0)
        return {};
    const qsizetype size = U32(ico, iconDirSize + 8);
    const qsizetype offset = U32(ico, iconDirSize + 12);
    if (offset > ico.size() || size > ico.size() - offset || size < dibHeaderSize)
        return {};
    return ico.sliced(offset, size);
}

// Reads the icon with the bitmap decoder instead of Qt's image plugins, which would all be
// loaded and cost the start-up some milliseconds and some 300 KiB. Pixels whose AND mask bit
// is set are transparent.
QImage DecodeIconImage(QByteArrayView image)
{
    const qint32 doubledHeight = qint32(U32(image, 8));
    if (doubledHeight <= 0 || doubledHeight % 2 != 0)
        return {};
    QByteArray colours = image.toByteArray();
    qToLittleEndian<qint32>(doubledHeight / 2, colours.data() + 8);
    QImage icon = DecodePaletteDib(colours);
    if (icon.isNull())
        return {};

    // The decoder has checked the header: 1, 4 or 8 bits a pixel, no more colours than that.
    const qsizetype bitCount = qFromLittleEndian<quint16>(image.data() + 14);
    const qsizetype colourCount = U32(image, 32) ? U32(image, 32) : qsizetype(1) << bitCount;
    const qsizetype colourStride = (icon.width() * bitCount + 31) / 32 * 4;
    const qsizetype maskStride = (icon.width() + 31) / 32 * 4;
    const qsizetype maskAt = U32(image, 0) + 4 * colourCount + colourStride * icon.height();
    if (maskAt + maskStride * icon.height() > image.size())
        return {};
    const auto* mask = reinterpret_cast<const uchar*>(image.data() + maskAt);
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        const uchar* row = mask + maskStride * (icon.height() - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            if (row[x / 8] & (0x80 >> x % 8))
                out[x] = 0;
    }
    return icon;
}

} // namespace

QByteArrayView StoredBytes(QStringView name, QStringView type)
{
    if (name.isEmpty() || type.isEmpty() || name.contains(u'/') || type.contains(u'/'))
        return {};
    if (storedBytesOverride)
        if (const std::optional<QByteArrayView> bytes = storedBytesOverride(name, type))
            return *bytes;
    const QResource resource(
        QStringLiteral(":/%1/%2").arg(type.toString().toUpper(), name.toString().toUpper()));
    // Only uncompressed data lives in the executable itself; anything else would need a copy.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        !resource.data())
        return {};
    return QByteArrayView(resource.data(), resource.size());
}

void SetStoredBytesOverride(StoredBytesOverride override)
{
    storedBytesOverride = std::move(override);
}

QImage LoadStandardBitmap(QStringView name)
{
    return DecodePaletteDib(StoredBytes(name, u"BITMAP"));
}

QImage LoadBitmapFile(QStringView name, QStringView type)
{
    return ImageFromStream(StoredBytes(name, type), "BMP");
}

const unsigned char* FindSound(QStringView name, QStringView type)
{
    const QByteArrayView bytes = StoredBytes(name, type);
    return bytes.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(bytes.data());
}

qsizetype SoundSize(QStringView name, QStringView type)
{
    return StoredBytes(name, type).size();
}

QByteArrayView BackgroundJpeg()
{
    return StoredBytes(u"BACKGROUND", u"JPEG");
}

QImage ButtonGlyph()
{
    return ImageFromStream(StoredBytes(u"GLYPH", u"PNG"), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

QIcon ProgramIcon()
{
    const QByteArrayView image = FirstIconImage(StoredBytes(u"MAINICON", u"ICON"));
    const QImage icon = image.isEmpty() ? QImage() : DecodeIconImage(image);
    if (icon.isNull())
        return {};
    return QIcon(QPixmap::fromImage(icon));
}

} // namespace resources
