// Which stored picture a screen of each scale is drawn from, and the area filter that
// reduces it to the size shown.
#include "SharpPictures.h"
#include "StoredNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using resources::Picture;
using resources::Pixels;
namespace names = resources::names;

// A ratio just above a stored factor moves to the next one: 2.0 uses factor 2, 2.25 uses 3. Below
// 1 the 1x picture serves, and above 3 the 3x one has to do.
TEST(PictureFor, TakesTheSmallestPictureAtLeastAsDenseAsTheScreen)
{
    const struct
    {
        double ratio;
        int factor;
    } cases[] = {{0.5, 1}, {1.0, 1},  {1.25, 2}, {1.5, 2}, {1.75, 2},
                 {2.0, 2}, {2.25, 3}, {2.5, 3},  {3.0, 3}, {4.0, 3}};
    for (const auto& c : cases)
        for (Picture picture :
             {Picture::Yes, Picture::No, Picture::Light, Picture::Background, Picture::Glyph})
            EXPECT_EQ(resources::PictureFor(picture, c.ratio).factor, c.factor)
                << "ratio " << c.ratio << ", picture " << int(picture);
}

// At ratio 1 each picture has its own stored type. The larger ones are PNG, except the background,
// which stays JPEG, so callers must pick the decoder by the returned type.
TEST(PictureFor, NamesThe1xPicturesByTheirOwnTypesAndTheLargerOnesAsStored)
{
    const struct
    {
        Picture picture;
        double ratio;
        std::string_view name;
        std::string_view type;
    } cases[] = {
        {Picture::Yes, 1, names::Yes, names::BitmapType},
        {Picture::No, 1, names::No, names::BitmapType},
        {Picture::Light, 1, names::Light, names::BmpType},
        {Picture::Background, 1, names::Background, names::JpegType},
        {Picture::Glyph, 1, names::Glyph, names::PngType},
        {Picture::Yes, 1.5, names::Yes2x, names::PngType},
        {Picture::No, 3, names::No3x, names::PngType},
        {Picture::Light, 2, names::Light2x, names::PngType},
        {Picture::Background, 1.25, names::Background2x, names::JpegType},
        {Picture::Background, 2.5, names::Background3x, names::JpegType},
        {Picture::Glyph, 1.75, names::Glyph2x, names::PngType},
    };
    for (const auto& c : cases) {
        const resources::StoredPicture stored = resources::PictureFor(c.picture, c.ratio);
        EXPECT_EQ(stored.name, c.name);
        EXPECT_EQ(stored.type, c.type);
    }
}

Pixels Filled(int width, int height, std::uint32_t argb)
{
    // Both factors are widened before multiplying, so the count is not computed in `int`.
    return {width, height,
            std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height), argb)};
}

TEST(Reduced, AveragesTheAreaEachPixelCovers)
{
    // 4 x 1 to 2 x 1: pairs; 3 x 1 to 2 x 1: a third of the middle pixel goes to each side.
    const Pixels row{4, 1, {0xff000000, 0xff0000ff, 0xffff0000, 0xffff0000}};
    // Left pair: blue (0 + 255) / 2 = 127.5, rounded up to 0x80. The right pair is equal and stays
    // as it is.
    EXPECT_EQ(resources::Reduced(row, 2, 1).argb,
              (std::vector<std::uint32_t>{0xff000080, 0xffff0000}));
    const Pixels three{3, 1, {0xff000000, 0xff000096, 0xff0000ff}};
    // Each result pixel covers 1.5 source pixels. Blue on the left is (0 + 150 / 2) / 1.5 = 50 =
    // 0x32, on the right (150 / 2 + 255) / 1.5 = 220 = 0xdc.
    EXPECT_EQ(resources::Reduced(three, 2, 1).argb,
              (std::vector<std::uint32_t>{0xff000032, 0xff0000dc}));
    // Down the same way as across.
    const Pixels column{1, 2, {0xff00ff00, 0xff000000}};
    EXPECT_EQ(resources::Reduced(column, 1, 1).argb, (std::vector<std::uint32_t>{0xff008000}));
}

TEST(Reduced, KeepsAFlatPictureFlatAtEverySize)
{
    // 52 to 39 and 52 to 33 don't divide evenly, so pixels are covered in part. If the weights did
    // not add up to one, the flat colour would drift. The last size equals the source and has to
    // change nothing.
    const Pixels flat = Filled(52, 64, 0xffc86432);
    for (const auto& [width, height] : {std::pair{39, 48}, std::pair{33, 40}, std::pair{52, 64}}) {
        const Pixels reduced = resources::Reduced(flat, width, height);
        ASSERT_EQ(reduced.width, width);
        ASSERT_EQ(reduced.height, height);
        for (std::uint32_t pixel : reduced.argb)
            ASSERT_EQ(pixel, 0xffc86432u) << width << " x " << height;
    }
}

// What is see-through adds no colour of its own: red drawn on alpha 0 leaves no dark or
// pink fringe at the edge of the mark.
TEST(Reduced, BlendsInPremultipliedAlpha)
{
    const Pixels edge{2, 1, {0x00000000, 0xffff0000}};
    // Alpha and red both average to 127.5 and round to 0x80. The result stays premultiplied, so
    // red 0x80 at alpha 0x80 is still full red at half strength.
    EXPECT_EQ(resources::Reduced(edge, 1, 1).argb, (std::vector<std::uint32_t>{0x80800000}));
    // White with alpha 0 must come out as plain 0, its hidden colour dropped.
    const Pixels clear = Filled(4, 4, 0x00ffffff);
    for (std::uint32_t pixel : resources::Reduced(clear, 3, 3).argb)
        EXPECT_EQ(pixel, 0u);
}

TEST(Reduced, GivesNothingForNoSize)
{
    // A zero target width and an empty source both return an empty picture; dividing by either
    // size would otherwise have no meaning.
    EXPECT_TRUE(resources::Reduced(Filled(2, 2, 0xff000000), 0, 2).empty());
    EXPECT_TRUE(resources::Reduced(Pixels{}, 2, 2).empty());
}

} // namespace
