#include "BitmapReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using resources::Pixels;

namespace {

using Buffer = std::vector<unsigned char>;

constexpr std::uint32_t white = 0xffffffff, red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;

void Put(Buffer& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = (unsigned char)(value >> (8 * i));
}

void Append(Buffer& bytes, const std::vector<int>& values)
{
    for (int v : values)
        bytes.push_back((unsigned char)v);
}

Buffer With32(Buffer bytes, std::size_t at, std::uint32_t value)
{
    Put(bytes, at, value, 4);
    return bytes;
}

Buffer With16(Buffer bytes, std::size_t at, std::uint16_t value)
{
    Put(bytes, at, value, 2);
    return bytes;
}

Buffer Left(const Buffer& bytes, std::size_t length)
{
    return {bytes.begin(), bytes.begin() + std::ptrdiff_t(length)};
}

// A BITMAPINFOHEADER of width x height, bits a pixel, and a colour table of `colours`.
Buffer InfoHeader(int width, int height, int bits, int colours)
{
    Buffer dib(40, 0);
    Put(dib, 0, 40, 4);
    Put(dib, 4, std::uint32_t(width), 4);
    Put(dib, 8, std::uint32_t(height), 4);
    Put(dib, 12, 1, 2);
    Put(dib, 14, std::uint32_t(bits), 2);
    Put(dib, 32, std::uint32_t(colours), 4);
    return dib;
}

// A 3 x 2 four-bit DIB: palette black, red, green, blue; top row red green blue, bottom row
// blue green red, stored bottom-up.
Buffer SmallDib()
{
    Buffer dib = InfoHeader(3, 2, 4, 4);
    Put(dib, 20, 8, 4); // image size
    Append(dib, {0, 0, 0, 0, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0});
    Append(dib, {0x32, 0x10, 0, 0}); // bottom row: blue, green, red
    Append(dib, {0x12, 0x30, 0, 0}); // top row: red, green, blue
    return dib;
}

// A 3 x 2 true-colour DIB with the same picture as SmallDib.
Buffer SmallTrueColourDib()
{
    Buffer dib = InfoHeader(3, 2, 24, 0);
    Append(dib, {0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0}); // bottom: blue, green, red
    Append(dib, {0, 0, 0xff, 0, 0xff, 0, 0xff, 0, 0, 0, 0, 0}); // top: red, green, blue
    return dib;
}

// The DIB as a bitmap file, with `gap` bytes between the colour table and the rows.
Buffer BitmapFile(const Buffer& dib, std::size_t rowsAt, std::size_t gap = 0)
{
    // Sized once and filled in place: GCC 12 misreads growing inserts at -O2 (-Warray-bounds).
    Buffer file(14 + dib.size() + gap, 0xee);
    file[0] = 'B';
    file[1] = 'M';
    Put(file, 2, std::uint32_t(14 + dib.size() + gap), 4);
    Put(file, 10, std::uint32_t(14 + rowsAt + gap), 4);
    std::copy(dib.begin(), dib.begin() + std::ptrdiff_t(rowsAt), file.begin() + 14);
    std::copy(dib.begin() + std::ptrdiff_t(rowsAt), dib.end(),
              file.begin() + std::ptrdiff_t(14 + rowsAt + gap));
    return file;
}

constexpr std::size_t smallRowsAt = 56, trueColourRowsAt = 40;

void ExpectSmallPicture(const Pixels& pixels)
{
    ASSERT_EQ(pixels.width, 3);
    ASSERT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.argb, (std::vector<std::uint32_t>{red, green, blue, blue, green, red}));
}

} // namespace

TEST(ReadDib, ReadsRowsBottomUp)
{
    ExpectSmallPicture(resources::ReadDib(SmallDib()));
}

TEST(ReadDib, ReadsRowsTopDownWhenHeightIsNegative)
{
    const Pixels pixels = resources::ReadDib(With32(SmallDib(), 8, std::uint32_t(-2)));
    ASSERT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.at(0, 0), blue);
    EXPECT_EQ(pixels.at(0, 1), red);
}

// Nine pixels a row, so one-bit rows use two bytes and eight-bit rows need padding.
TEST(ReadDib, ReadsOneAndEightBitRows)
{
    const struct
    {
        int bits;
        std::vector<int> bottomRow, topRow;
    } cases[] = {
        {1, {0x80, 0x80, 0, 0}, {0x00, 0x80, 0, 0}},
        {8, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        Buffer dib = InfoHeader(9, 2, c.bits, 2);
        Append(dib, {0xff, 0xff, 0xff, 0, 0, 0, 0xff, 0}); // white, red
        Append(dib, c.bottomRow);
        Append(dib, c.topRow);
        const Pixels pixels = resources::ReadDib(dib);
        ASSERT_EQ(pixels.width, 9);
        ASSERT_EQ(pixels.height, 2);
        EXPECT_EQ(pixels.at(0, 1), red);
        EXPECT_EQ(pixels.at(0, 0), white);
        EXPECT_EQ(pixels.at(8, 0), red);
        EXPECT_EQ(pixels.at(8, 1), red);
    }
}

TEST(ReadDib, ReadsTrueColourRowsAndSkipsTheirColourTable)
{
    ExpectSmallPicture(resources::ReadDib(SmallTrueColourDib()));

    Buffer withTable = InfoHeader(3, 2, 24, 2);
    Append(withTable, {0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66, 0});
    const Buffer rows = SmallTrueColourDib();
    withTable.insert(withTable.end(), rows.begin() + 40, rows.end());
    ExpectSmallPicture(resources::ReadDib(withTable));
}

TEST(ReadDib, RejectsMalformed)
{
    const Buffer good = SmallDib();
    const std::pair<const char*, Buffer> cases[] = {
        {"empty", {}},
        {"header cut short", Left(good, 39)},
        {"palette cut short", Left(good, 50)},
        {"last row cut short", Left(good, good.size() - 1)},
        {"header size below 40", With32(good, 0, 12)},
        {"header size past the end", With32(good, 0, 4000)},
        {"zero width", With32(good, 4, 0)},
        {"negative width", With32(good, 4, std::uint32_t(-3))},
        {"zero height", With32(good, 8, 0)},
        {"width that overflows the row size", With32(good, 4, 0x7fffffff)},
        {"height beyond the data", With32(good, 8, 100000)},
        {"two planes", With16(good, 12, 2)},
        {"24 bits a pixel, rows longer than the data", With16(good, 14, 24)},
        {"16 bits a pixel", With16(SmallTrueColourDib(), 14, 16)},
        {"32 bits a pixel", With16(SmallTrueColourDib(), 14, 32)},
        {"run-length compressed", With32(good, 16, 2)},
        {"more colours than four bits allow", With32(good, 32, 17)},
        {"true-colour table over 256 entries", With32(SmallTrueColourDib(), 32, 257)},
        {"pixel past the palette", With32(good, 32, 3)},
    };
    for (const auto& [what, dib] : cases) {
        SCOPED_TRACE(what);
        const Pixels pixels = resources::ReadDib(dib);
        EXPECT_TRUE(pixels.empty() && pixels.argb.empty());
    }
}

TEST(ReadBitmapFile, ReadsTheDibAfterTheFileHeader)
{
    ExpectSmallPicture(
        resources::ReadBitmapFile(BitmapFile(SmallTrueColourDib(), trueColourRowsAt)));
    ExpectSmallPicture(resources::ReadBitmapFile(BitmapFile(SmallDib(), smallRowsAt)));
}

TEST(ReadBitmapFile, FindsTheRowsWhereTheFileHeaderSays)
{
    ExpectSmallPicture(
        resources::ReadBitmapFile(BitmapFile(SmallTrueColourDib(), trueColourRowsAt, 6)));
    ExpectSmallPicture(resources::ReadBitmapFile(BitmapFile(SmallDib(), smallRowsAt, 10)));
}

TEST(ReadBitmapFile, RefusesAHeaderlessDib)
{
    EXPECT_TRUE(resources::ReadBitmapFile(SmallTrueColourDib()).empty());
    EXPECT_TRUE(resources::ReadBitmapFile(SmallDib()).empty());
}

TEST(ReadBitmapFile, RefusesABadFileHeader)
{
    const Buffer good = BitmapFile(SmallDib(), smallRowsAt);
    Buffer notBm = good;
    notBm[1] = 'A';
    const std::pair<const char*, Buffer> cases[] = {
        {"not BM", notBm},
        {"rows inside the colour table", With32(good, 10, 14 + smallRowsAt - 4)},
        {"rows inside the file header", With32(good, 10, 4)},
        {"rows past the end", With32(good, 10, std::uint32_t(good.size()))},
        {"rows far past the end", With32(good, 10, 0xfffffff0u)},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(resources::ReadBitmapFile(file).empty());
    }
}

// However the file is cut short, something it needs is missing; the buffer is exactly the
// cut length, so a read past it is a real overrun.
TEST(ReadBitmapFile, RefusesEveryTruncation)
{
    const Buffer file = BitmapFile(SmallTrueColourDib(), trueColourRowsAt);
    ASSERT_FALSE(resources::ReadBitmapFile(file).empty());
    for (std::size_t length = 0; length < file.size(); ++length)
        EXPECT_TRUE(resources::ReadBitmapFile(Left(file, length)).empty()) << "cut to " << length;
}

namespace {

constexpr std::size_t iconDibAt = 22;

// SmallDib as an icon file: its height doubled and, after its rows, a one-bit AND mask
// (bottom-up) that makes the top row's blue and the bottom row's blue transparent.
Buffer SmallIcon()
{
    Buffer dib = With32(SmallDib(), 8, 4);
    Append(dib, {0x80, 0, 0, 0}); // bottom row: x = 0
    Append(dib, {0x20, 0, 0, 0}); // top row: x = 2
    // Sized once and filled in place, as BitmapFile is.
    Buffer file(iconDibAt + dib.size(), 0);
    Put(file, 2, 1, 2);        // an icon
    Put(file, 4, 1, 2);        // of one image:
    Put(file, 6, 0x040203, 3); // 3 x 2, 4 colours
    Put(file, 10, 1, 2);
    Put(file, 12, 4, 2);
    Put(file, 14, std::uint32_t(dib.size()), 4);
    Put(file, 18, std::uint32_t(iconDibAt), 4);
    std::copy(dib.begin(), dib.end(), file.begin() + std::ptrdiff_t(iconDibAt));
    return file;
}

} // namespace

TEST(ReadIconFile, ReadsTheFirstImageWithItsMask)
{
    const Pixels pixels = resources::ReadIconFile(SmallIcon());
    ASSERT_EQ(pixels.width, 3);
    ASSERT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.argb, (std::vector<std::uint32_t>{red, green, 0, 0, green, red}));
}

TEST(ReadIconFile, RefusesMalformedIcons)
{
    const Buffer good = SmallIcon();
    const std::vector<std::pair<std::string, Buffer>> cases = {
        {"no images", With32(good, 2, 1)}, // an icon, of no image
        {"image past the end", With32(good, 18, std::uint32_t(good.size()))},
        {"image larger than the file", With32(good, 14, std::uint32_t(good.size()))},
        {"odd height", With32(good, iconDibAt + 8, 3)},
        {"negative height", With32(good, iconDibAt + 8, std::uint32_t(-4))},
        {"no mask", With32(good, 14, std::uint32_t(good.size() - iconDibAt - 8))},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(resources::ReadIconFile(file).empty());
    }
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_TRUE(resources::ReadIconFile(Left(good, length)).empty()) << "cut to " << length;
}
