/*
 * Puts the Qt-free decoder through a good picture and a list of damaged ones, using plain byte
 * vectors. The picture is read from disk at a path set by the build, and the bad inputs are
 * derived from it or from seeded noise. Success means full 0xAARRGGBB pixels and an empty error;
 * failure means no pixels at all and a non-empty error.
 */
#include "LibJpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

using resources::DecodedPicture;
using resources::LibJpegDecoder;

namespace {

using Buffer = std::vector<unsigned char>;

Buffer Background()
{
    // A file that can't be opened gives an empty buffer, not an exception. Both tests catch that
    // with an ASSERT before they index into the data.
    std::ifstream file(TOLVI_BACKGROUND_JPEG, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Buffer Noise(std::size_t count, unsigned seed)
{
    // The standard fixes the output of `mt19937` for a given seed, so a failing noise case can be
    // repeated exactly.
    std::mt19937 random(seed);
    Buffer noise(count);
    for (unsigned char& c : noise)
        c = (unsigned char)(random() & 0xff);
    return noise;
}

Buffer Left(const Buffer& bytes, std::size_t length)
{
    // `length` must not exceed the size, since the end iterator is computed without a check.
    return {bytes.begin(), bytes.begin() + std::ptrdiff_t(length)};
}

// Where the baseline frame header starts.
std::size_t FrameHeader(const Buffer& jpeg)
{
    const unsigned char sof[] = {0xff, 0xc0};
    // If the marker is absent, `std::search` returns the end and the result equals `jpeg.size()`,
    // which is what the ASSERT_LT in the bad-input test looks for.
    return std::size_t(std::search(jpeg.begin(), jpeg.end(), sof, sof + 2) - jpeg.begin());
}

struct Rgb
{
    int red, green, blue;
};

Rgb At(const DecodedPicture& picture, int x, int y)
{
    const std::uint32_t p = picture.pixels.at(x, y);
    // The shifts bind tighter than `&`: 0xff3366cc gives red 0x33, green 0x66, blue 0xcc.
    return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
}

} // namespace

TEST(LibJpegDecoder, DecodesTheBackground)
{
    const Buffer jpeg = Background();
    ASSERT_GT(jpeg.size(), 40000u);
    const DecodedPicture decoded = LibJpegDecoder().Decode(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.pixels.width, 400);
    ASSERT_EQ(decoded.pixels.height, 300);
    ASSERT_EQ(decoded.pixels.argb.size(), 400u * 300u);
    EXPECT_TRUE(std::all_of(decoded.pixels.argb.begin(), decoded.pixels.argb.end(),
                            [](std::uint32_t p) { return p >> 24 == 0xff; }));
    const Rgb sky = At(decoded, 200, 5);
    EXPECT_GT(sky.blue, sky.red + 20) << "the top should be sky blue";
    const Rgb grass = At(decoded, 10, 230);
    EXPECT_TRUE(grass.green > grass.red && grass.green > grass.blue) << "the meadow is green";
}

TEST(LibJpegDecoder, ReportsBadInputAsError)
{
    const Buffer good = Background();
    const std::size_t sof = FrameHeader(good);
    ASSERT_LT(sof, good.size());
    Buffer zeroHeight = good;
    zeroHeight[sof + 5] = zeroHeight[sof + 6] = 0;
    Buffer huge = good;
    for (std::size_t at : {5, 7}) {
        huge[sof + at] = 0xea;
        huge[sof + at + 1] = 0x60;
    }
    Buffer afterStart = {0xff, 0xd8};
    const Buffer noise = Noise(4096, 11);
    afterStart.insert(afterStart.end(), noise.begin(), noise.end());
    Buffer noisyScan = good;
    const Buffer scanNoise = Noise(400, 7);
    std::copy(scanNoise.begin(), scanNoise.end(),
              noisyScan.begin() + std::ptrdiff_t(good.size() / 2));

    const std::pair<const char*, Buffer> cases[] = {
        {"empty", {}},
        {"random bytes", noise},
        {"random bytes after a start marker", afterStart},
        {"cut inside the headers", Left(good, 120)},
        {"cut halfway through the picture", Left(good, good.size() / 2)},
        {"cut just before the end marker", Left(good, good.size() - 2)},
        {"zero height in the frame header", zeroHeight},
        {"60000 x 60000 in the frame header", huge},
        {"noise in the picture data", noisyScan},
    };
    // On its own, libjpeg treats a premature end or corrupt scan data as a warning and still
    // delivers rows. The cut and noisy cases therefore need the decoder to count such warnings as
    // failures.
    for (const auto& [what, jpeg] : cases) {
        SCOPED_TRACE(what);
        const DecodedPicture decoded = LibJpegDecoder().Decode(jpeg);
        EXPECT_FALSE(decoded.ok());
        // Checking the vector as well as `empty()` rules out rows left over from a decode that
        // broke off halfway.
        EXPECT_TRUE(decoded.pixels.empty() && decoded.pixels.argb.empty());
        EXPECT_NE(decoded.error, "");
    }
}
