// The platform's decoder on the pictures the Windows program decodes, and on bad data.
#include "StoredResources.h"
#include "WicDecoder.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using resources::Bytes;
using resources::Pixels;

namespace names = resources::names;

// Mean colour of a block, as 0xRRGGBB.
std::uint32_t MeanColour(const Pixels& p, int left, int top, int width, int height)
{
    // Index 0 is red, 1 green, 2 blue, following the shifts 16, 8 and 0; alpha is left out.
    unsigned long long sum[3] = {};
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += (p.at(x, y) >> (16 - 8 * c)) & 0xff;
    const unsigned long long n = unsigned(width * height);
    // Adding half the count rounds to the nearest value instead of down: a sum of 27 over 10
    // pixels gives 32 / 10 = 3, not 2. The division comes before the shift, so each mean stays
    // within its own byte.
    return std::uint32_t((sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 |
                         (sum[2] + n / 2) / n);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    // Channels are compared one by one, since as plain numbers 0x010000 and 0x00ffff are 1 apart
    // though green and blue differ by 255. A difference equal to the tolerance still passes.
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

TEST(WicDecoder, BackgroundComesOutOpaqueTopDownInRgbOrder)
{
    const resources::DecodedPicture decoded =
        resources::WicDecoder().Decode(resources::StoredBytes(names::Background, names::JpegType));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const Pixels& p = decoded.pixels;
    ASSERT_EQ(p.width, 400);
    ASSERT_EQ(p.height, 300);
    // ASSERT ends the test at the first bad pixel; otherwise a wrong alpha could report 120,000
    // failures.
    for (std::uint32_t pixel : p.argb)
        ASSERT_EQ(pixel >> 24, 0xffu);
    // 100 x 100 blocks: pale sky along the top, grass along the bottom (libjpeg's decode).
    const std::uint32_t expected[3][4] = {{0xdaedfa, 0xd4eafa, 0xd4eafa, 0xe3ebdc},
                                          {0xd8edda, 0xd7edd8, 0xd5ecd3, 0xd1eacb},
                                          {0xa3ca78, 0x9ecc78, 0xa3ce7d, 0x9ecc77}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // Row 0 is the top, so an upside-down picture would put grass where sky is expected.
            // Swapped red and blue would show too: 0xdaedfa would become 0xfaedda, 32 away in two
            // channels against a tolerance of 3.
            const std::uint32_t mean = MeanColour(p, column * 100, row * 100, 100, 100);
            EXPECT_TRUE(Near(mean, expected[row][column], 3))
                << "block " << column << "," << row << ": " << std::hex << mean;
        }
}

TEST(WicDecoder, GlyphKeepsItsStraightAlpha)
{
    const resources::DecodedPicture decoded =
        resources::WicDecoder().Decode(resources::StoredBytes(names::Glyph, names::PngType));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const Pixels& p = decoded.pixels;
    ASSERT_EQ(p.width, 24);
    ASSERT_EQ(p.height, 24);
    EXPECT_EQ(p.at(0, 0), 0x00000000u);
    // This pixel tells straight alpha from premultiplied: its alpha is 0x18 (24) and its red 0x5f
    // (95), and a premultiplied channel can't exceed its alpha.
    EXPECT_EQ(p.at(4, 12), 0x185f3f2au);
    EXPECT_EQ(p.at(5, 12), 0xd75d4128u);
    EXPECT_EQ(p.at(7, 12), 0xffffc420u);
    long transparent = 0;
    for (std::uint32_t pixel : p.argb)
        transparent += pixel >> 24 == 0;
    // Out of 24 x 24 = 576 pixels, which leaves 277 with some opacity.
    EXPECT_EQ(transparent, 299);
}

TEST(WicDecoder, BadDataGivesAnErrorText)
{
    const Bytes jpeg = resources::StoredBytes(names::Background, names::JpegType);
    const std::vector<unsigned char> garbage(512, 0x5a);
    // Three kinds of bad input: nothing at all, 512 bytes of one repeated value, and a JPEG with a
    // real beginning that breaks off after 100 bytes.
    for (Bytes bad : {Bytes(), Bytes(garbage), jpeg.first(100)}) {
        const resources::DecodedPicture decoded = resources::WicDecoder().Decode(bad);
        EXPECT_FALSE(decoded.ok());
        EXPECT_FALSE(decoded.error.empty());
    }
}

// The window thread is a single-threaded apartment, a worker may be multithreaded; neither
// apartment is changed or ended by a decode.
TEST(WicDecoder, WorksInEitherApartmentAndLeavesItAsItWas)
{
    for (DWORD model : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}) {
        // An apartment belongs to its thread, so each model gets a new thread on which COM has not
        // been initialised yet; S_OK on the next line confirms that.
        std::thread([model] {
            ASSERT_EQ(CoInitializeEx(nullptr, model), S_OK);
            EXPECT_TRUE(resources::WicDecoder()
                            .Decode(resources::StoredBytes(names::Glyph, names::PngType))
                            .ok());
            // S_FALSE means COM is already initialised here in the same model. Had the decode
            // ended the apartment this would be S_OK, and a changed model would give
            // RPC_E_CHANGED_MODE.
            EXPECT_EQ(CoInitializeEx(nullptr, model), S_FALSE) << "still initialised";
            // Two calls, because an S_FALSE initialisation counts as well and needs its own
            // balancing call.
            CoUninitialize();
            CoUninitialize();
        }).join();
    }
}

} // namespace
