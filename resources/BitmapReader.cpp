#include "BitmapReader.h"

#include <cstdint>
#include <vector>

namespace resources {

namespace {

constexpr std::int64_t fileHeaderSize = 14;
constexpr std::int64_t infoHeaderSize = 40;
constexpr std::int64_t maxSide = 16384;
constexpr std::int64_t maxTrueColourTable = 256;

std::uint32_t U32(Bytes data, std::size_t at)
{
    return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 |
           std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 3]) << 24;
}

std::uint16_t U16(Bytes data, std::size_t at)
{
    return std::uint16_t(data[at] | data[at + 1] << 8);
}

std::uint32_t Opaque(unsigned red, unsigned green, unsigned blue)
{
    return 0xff000000u | red << 16 | green << 8 | blue;
}

struct DibHeader
{
    std::int64_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // negative for rows stored top-down
    int planes = 0;
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::int64_t coloursUsed = 0;

    std::int64_t Rows() const { return height < 0 ? -height : height; }
    bool HasPalette() const { return bitCount <= 8; }
    // Entries in the colour table; a true-colour DIB may carry one it does not use.
    std::int64_t Colours() const
    {
        return coloursUsed || !HasPalette() ? coloursUsed : std::int64_t(1) << bitCount;
    }
    std::int64_t TableEnd() const { return headerSize + 4 * Colours(); }
    std::int64_t Stride() const { return (width * bitCount + 31) / 32 * 4; }
};

DibHeader ReadHeader(Bytes dib)
{
    DibHeader h;
    h.headerSize = U32(dib, 0);
    h.width = std::int32_t(U32(dib, 4));
    h.height = std::int32_t(U32(dib, 8));
    h.planes = U16(dib, 12);
    h.bitCount = U16(dib, 14);
    h.compression = U32(dib, 16);
    h.coloursUsed = U32(dib, 32);
    return h;
}

// An icon's images may also have 32 bits a pixel, the fourth byte their alpha.
bool HeaderIsUsable(const DibHeader& h, std::int64_t dibSize, bool withAlpha = false)
{
    const bool paletteDepth = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    const std::int64_t maxColours =
        paletteDepth ? std::int64_t(1) << h.bitCount : maxTrueColourTable;
    return h.headerSize >= infoHeaderSize && h.headerSize <= dibSize && h.planes == 1 &&
           (paletteDepth || h.bitCount == 24 || (withAlpha && h.bitCount == 32)) &&
           h.compression == 0 && h.width > 0 && h.width <= maxSide && h.Rows() > 0 &&
           h.Rows() <= maxSide && h.coloursUsed <= maxColours && h.TableEnd() <= dibSize;
}

// The colour table's entries (blue, green, red, unused) that follow the header.
std::vector<std::uint32_t> ReadPalette(Bytes dib, const DibHeader& h)
{
    std::vector<std::uint32_t> palette;
    palette.reserve(std::size_t(h.Colours()));
    for (std::int64_t i = 0; i < h.Colours(); ++i) {
        const unsigned char* entry = dib.data() + h.headerSize + 4 * i;
        palette.push_back(Opaque(entry[2], entry[1], entry[0]));
    }
    return palette;
}

bool ReadPaletteRow(const unsigned char* row, const DibHeader& h,
                    const std::vector<std::uint32_t>& palette, std::uint32_t* out)
{
    const int perByte = 8 / h.bitCount;
    const unsigned mask = (1u << h.bitCount) - 1;
    for (std::int64_t x = 0; x < h.width; ++x) {
        const int shift = 8 - h.bitCount * int(x % perByte + 1);
        const std::size_t index = (row[x / perByte] >> shift) & mask;
        if (index >= palette.size())
            return false;
        out[x] = palette[index];
    }
    return true;
}

void ReadTrueColourRow(const unsigned char* row, const DibHeader& h, std::uint32_t* out)
{
    if (h.bitCount == 32) {
        for (std::int64_t x = 0; x < h.width; ++x, row += 4)
            out[x] = std::uint32_t(row[3]) << 24 | (Opaque(row[2], row[1], row[0]) & 0xffffffu);
        return;
    }
    for (std::int64_t x = 0; x < h.width; ++x, row += 3)
        out[x] = Opaque(row[2], row[1], row[0]);
}

// The rows at pixelsAt inside the DIB, whose header was found usable.
Pixels ReadRows(Bytes dib, const DibHeader& h, std::int64_t pixelsAt)
{
    const std::int64_t rows = h.Rows();
    if (pixelsAt + h.Stride() * rows > std::int64_t(dib.size()))
        return {};
    const std::vector<std::uint32_t> palette = ReadPalette(dib, h);
    Pixels pixels{int(h.width), int(rows), {}};
    pixels.argb.resize(std::size_t(h.width * rows));
    for (std::int64_t y = 0; y < rows; ++y) {
        const unsigned char* row =
            dib.data() + pixelsAt + h.Stride() * (h.height < 0 ? y : rows - 1 - y);
        std::uint32_t* out = pixels.argb.data() + y * h.width;
        if (!h.HasPalette())
            ReadTrueColourRow(row, h, out);
        else if (!ReadPaletteRow(row, h, palette, out))
            return {};
    }
    return pixels;
}

// Makes the pixels transparent where the icon's one-bit AND mask, stored bottom-up after
// its colour rows, has a bit set; false when the mask does not fit in the DIB.
bool ApplyIconMask(Pixels& icon, Bytes dib, std::int64_t maskAt)
{
    const std::int64_t stride = (std::int64_t(icon.width) + 31) / 32 * 4;
    if (maskAt + stride * icon.height > std::int64_t(dib.size()))
        return false;
    for (int y = 0; y < icon.height; ++y) {
        const unsigned char* mask = dib.data() + maskAt + stride * (icon.height - 1 - y);
        for (int x = 0; x < icon.width; ++x)
            if (mask[x / 8] & (0x80 >> x % 8))
                icon.argb[std::size_t(y) * std::size_t(icon.width) + std::size_t(x)] = 0;
    }
    return true;
}

} // namespace

Pixels ReadDib(Bytes data)
{
    if (data.size() < std::size_t(infoHeaderSize))
        return {};
    const DibHeader h = ReadHeader(data);
    if (!HeaderIsUsable(h, std::int64_t(data.size())))
        return {};
    return ReadRows(data, h, h.TableEnd());
}

Pixels ReadBitmapFile(Bytes data)
{
    if (data.size() < std::size_t(fileHeaderSize + infoHeaderSize) || data[0] != 'B' ||
        data[1] != 'M')
        return {};
    const Bytes dib = data.subspan(fileHeaderSize);
    const DibHeader h = ReadHeader(dib);
    if (!HeaderIsUsable(h, std::int64_t(dib.size())))
        return {};
    // The file header says where the rows start; they come after the colour table.
    const std::int64_t pixelsAt = std::int64_t(U32(data, 10)) - fileHeaderSize;
    if (pixelsAt < h.TableEnd())
        return {};
    return ReadRows(dib, h, pixelsAt);
}

std::vector<Bytes> IconFileImages(Bytes data)
{
    // The directory (6 bytes, the count at 4) and its entries (16 bytes each), which give
    // each image's size at 8 and its place in the file at 12.
    constexpr std::size_t entryAt = 6, entrySize = 16;
    if (data.size() < entryAt)
        return {};
    const std::size_t count = U16(data, 4);
    if (data.size() < entryAt + entrySize * count)
        return {};
    std::vector<Bytes> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = entryAt + entrySize * i;
        const std::size_t size = U32(data, at + 8);
        const std::size_t offset = U32(data, at + 12);
        if (offset > data.size() || size > data.size() - offset)
            return {};
        images.push_back(data.subspan(offset, size));
    }
    return images;
}

Pixels ReadIconImage(Bytes dib)
{
    if (dib.size() < std::size_t(infoHeaderSize))
        return {};
    // The DIB's height counts the colour rows and the mask rows after them.
    DibHeader h = ReadHeader(dib);
    if (h.height <= 0 || h.height % 2 != 0)
        return {};
    h.height /= 2;
    if (!HeaderIsUsable(h, std::int64_t(dib.size()), true))
        return {};
    Pixels icon = ReadRows(dib, h, h.TableEnd());
    if (icon.empty() || !ApplyIconMask(icon, dib, h.TableEnd() + h.Stride() * h.Rows()))
        return {};
    return icon;
}

Pixels ReadIconFile(Bytes data)
{
    const std::vector<Bytes> images = IconFileImages(data);
    return images.empty() ? Pixels{} : ReadIconImage(images.front());
}

} // namespace resources
