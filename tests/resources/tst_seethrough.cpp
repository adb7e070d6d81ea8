#include "SeeThrough.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t White = 0xffffffffu;
constexpr std::uint32_t Red = 0xffff0000u;

TEST(SeeThrough, TheBottomLeftPixelsColourVanishesAndTheRestIsOpaque)
{
    // Rows top down: the key is the first pixel of the last row, alpha aside.
    const resources::Pixels picture{
        3, 2, {Red, 0x00ffffffu, 0x40ff0000u, White, 0x12ffffffu, 0xff00ff00u}};
    EXPECT_EQ(resources::SeeThroughColour(picture), 0x00ffffffu);
    const resources::Pixels shown = resources::WithSeeThroughColour(picture);
    EXPECT_EQ(shown.width, 3);
    EXPECT_EQ(shown.height, 2);
    EXPECT_EQ(shown.argb, (std::vector<std::uint32_t>{Red, 0, Red, 0, 0, 0xff00ff00u}));
}

TEST(SeeThrough, TheKeyIsWhateverColourTheBottomLeftPixelHas)
{
    const resources::Pixels picture{2, 2, {White, Red, Red, White}};
    EXPECT_EQ(resources::SeeThroughColour(picture), 0x00ff0000u);
    EXPECT_EQ(resources::WithSeeThroughColour(picture).argb,
              (std::vector<std::uint32_t>{White, 0, 0, White}));
}

TEST(FeedbackCanvas, APictureGoesOpaqueOntoWhiteCutToTheBox)
{
    constexpr std::uint32_t Blue = 0xff0000ffu;
    // 3 × 2 picture, its middle pixel half see-through, on a 2 × 3 box.
    const resources::Pixels picture{3, 2, {Red, 0x80ff0000u, Blue, Blue, Red, Red}};
    resources::Pixels canvas = resources::DrawnOnFeedbackCanvas({}, picture, 2, 3);
    EXPECT_EQ(canvas.width, 2);
    EXPECT_EQ(canvas.height, 3);
    EXPECT_EQ(canvas.argb, (std::vector<std::uint32_t>{Red, Red, Blue, Red, White, White}));
    // A second picture goes over the first where it reaches.
    canvas = resources::DrawnOnFeedbackCanvas(std::move(canvas), {1, 1, {Blue}}, 2, 3);
    EXPECT_EQ(canvas.argb, (std::vector<std::uint32_t>{Blue, Red, Blue, Red, White, White}));
    // Shown, the white left beside the pictures is see-through.
    EXPECT_EQ(resources::WithSeeThroughColour(canvas).argb,
              (std::vector<std::uint32_t>{Blue, Red, Blue, Red, 0, 0}));
}

TEST(SeeThrough, AnEmptyPictureStaysEmpty)
{
    EXPECT_TRUE(resources::WithSeeThroughColour({}).empty());
}

} // namespace
