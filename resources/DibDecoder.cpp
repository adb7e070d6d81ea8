/*
 * Turns an indexed bitmap held in memory into an image: the header is read and checked, the
 * positions of palette and rows follow from it, and each pixel's index is looked up. ReadHeader
 * checks no bounds, so DecodePaletteDib first makes sure of 40 bytes, and HeaderIsUsable must pass
 * before sizes are computed from the fields.
 */
#include "DibDecoder.h"

#include <QtEndian>

#include <cstdint>

namespace resources {

namespace {

constexpr qint64 infoHeaderSize = 40;
constexpr qint64 maxSide = 16384;

struct DibHeader
{
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative for rows stored top-down
    int planes = 0;
    int bitCount = 0;
    quint32 compression = 0;
    qint64 coloursUsed = 0;
};

quint32 U32(QByteArrayView data, qint64 at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

DibHeader ReadHeader(QByteArrayView data)
{
    DibHeader h;
    h.headerSize = U32(data, 0);
    // Width and height are signed: without the cast a height of -2 would read as 4294967294 and
    // not mark top-down rows.
    h.width = qint32(U32(data, 4));
    h.height = qint32(U32(data, 8));
    h.planes = qFromLittleEndian<quint16>(data.data() + 12);
    h.bitCount = qFromLittleEndian<quint16>(data.data() + 14);
    h.compression = U32(data, 16);
    h.coloursUsed = U32(data, 32);
    return h;
}

bool HeaderIsUsable(const DibHeader& h, qint64 dataSize)
{
    const bool paletteDepth = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    const qint64 rows = h.height < 0 ? -h.height : h.height;
    return h.headerSize >= infoHeaderSize && h.headerSize <= dataSize && h.planes == 1 &&
           paletteDepth && h.compression == 0 && h.width > 0 && h.width <= maxSide && rows > 0 &&
           rows <= maxSide && h.coloursUsed <= (qint64(1) << h.bitCount);
}

// Reads the palette entries (blue, green, red, unused) that follow the header.
QList<QRgb> ReadPalette(QByteArrayView data, qint64 at, qint64 count)
{
    QList<QRgb> palette;
    palette.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const uchar*>(data.data() + at + 4 * i);
        palette.append(qRgb(entry[2], entry[1], entry[0]));
    }
    return palette;
}

} // namespace

QImage DecodePaletteDib(QByteArrayView data)
{
    if (data.size() < infoHeaderSize)
        return {};
    const DibHeader h = ReadHeader(data);
    if (!HeaderIsUsable(h, data.size()))
        return {};
    const qint64 colours = h.coloursUsed ? h.coloursUsed : qint64(1) << h.bitCount;
    const qint64 pixelsAt = h.headerSize + 4 * colours;
    // Rows are padded to whole 4-byte units: 10 pixels of 4 bits make 40 bits, and (40 + 31) / 32
    // * 4 gives 8 bytes.
    const qint64 stride = (h.width * h.bitCount + 31) / 32 * 4;
    const qint64 rows = h.height < 0 ? -h.height : h.height;
    // The palette ends at pixelsAt, so this one test covers the reads of both palette and rows.
    if (pixelsAt + stride * rows > data.size())
        return {};

    const QList<QRgb> palette = ReadPalette(data, h.headerSize, colours);
    const auto* pixels = reinterpret_cast<const uchar*>(data.data() + pixelsAt);
    const int perByte = 8 / h.bitCount;
    const uint mask = (1u << h.bitCount) - 1;
    QImage image(int(h.width), int(rows), QImage::Format_RGB32);
    for (qint64 y = 0; y < rows; ++y) {
        const uchar* row = pixels + stride * (h.height < 0 ? y : rows - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (qint64 x = 0; x < h.width; ++x) {
            // The leftmost pixel sits in the highest bits: at 4 bits a pixel, x = 0 shifts by 4
            // and x = 1 by 0.
            const int shift = 8 - h.bitCount * int(x % perByte + 1);
            const qint64 index = (row[x / perByte] >> shift) & mask;
            // A palette may be shorter than the depth allows: with 16 colours at 8 bits, index 20
            // has no entry.
            if (index >= colours)
                return {};
            out[x] = palette[index];
        }
    }
    return image;
}

} // namespace resources
