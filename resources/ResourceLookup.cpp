#include "ResourceLookup.h"

#include "DibDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QResource>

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
    const QImage image = ImageFromStream(StoredBytes(u"MAINICON", u"ICON"), "ICO");
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace resources
