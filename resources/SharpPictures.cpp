/*
 * Chooses which stored version of a picture suits a screen's scale, and shrinks pixels with an
 * area filter. PictureFor combines two tables, one for the denser versions and one for the types
 * of the 1x pictures. Reduced works in two passes, across and then down, with the weights for each
 * axis computed once by Spans. Colours stay premultiplied doubles between the passes and are
 * rounded only when packed.
 */
#include "SharpPictures.h"

#include "StoredNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace resources {
namespace {

struct Versions
{
    std::string_view type;
    // Indexed by factor - 1, so the order must stay 1x, 2x, 3x.
    std::array<std::string_view, 3> names; // 1x, 2x, 3x
};

Versions VersionsOf(Picture picture)
{
    using namespace names;
    switch (picture) {
    case Picture::Yes:
        return {PngType, {Yes, Yes2x, Yes3x}};
    case Picture::No:
        return {PngType, {No, No2x, No3x}};
    case Picture::Light:
        return {PngType, {Light, Light2x, Light3x}};
    case Picture::Background:
        return {JpegType, {Background, Background2x, Background3x}};
    case Picture::Glyph:
        break;
    }
    return {PngType, {Glyph, Glyph2x, Glyph3x}};
}

// The 1x pictures keep the types their formats are stored under.
std::string_view DesignType(Picture picture)
{
    switch (picture) {
    case Picture::Yes:
    case Picture::No:
        return names::BitmapType;
    case Picture::Light:
        return names::BmpType;
    case Picture::Background:
        return names::JpegType;
    case Picture::Glyph:
        break;
    }
    return names::PngType;
}

// For each target pixel along one side, the source pixels it covers and how much of each.
struct Span
{
    int first = 0;
    std::vector<double> weights;
};

// The weights of each span add up to 1, because each overlap is divided by the span's own length.
// Reducing 3 pixels to 2 gives a step of 1.5: target 0 starts at source 0 with weights 2/3 and
// 1/3, target 1 starts at source 1 with weights 1/3 and 2/3.
std::vector<Span> Spans(int from, int to)
{
    std::vector<Span> spans(std::size_t(std::max(to, 0)));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = std::min(double(from), (i + 1) * step);
        Span& span = spans[std::size_t(i)];
        // Held to the last source pixel, so that rounding in begin cannot move the span past the
        // end.
        span.first = std::min(int(std::floor(begin)), from - 1);
        for (int s = span.first; s < end && s < from; ++s)
            span.weights.push_back((std::min(end, s + 1.0) - std::max(begin, double(s))) /
                                   (end - begin));
    }
    return spans;
}

using Channels = std::array<double, 4>; // alpha, then red, green and blue times alpha

// Weighting colour by alpha keeps hidden colours of transparent pixels out of the mean: 0x80ff0000
// becomes {128, 128, 0, 0}, and any pixel with alpha 0 becomes all zeros.
Channels Premultiplied(std::uint32_t argb)
{
    const double a = double(argb >> 24);
    return {a, double((argb >> 16) & 0xffu) * a / 255, double((argb >> 8) & 0xffu) * a / 255,
            double(argb & 0xffu) * a / 255};
}

std::uint32_t Packed(const Channels& c)
{
    const auto byte = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return byte(c[0]) << 24 | byte(c[1]) << 16 | byte(c[2]) << 8 | byte(c[3]);
}

} // namespace

StoredPicture PictureFor(Picture picture, double ratio)
{
    const Versions versions = VersionsOf(picture);
    if (ratio <= 1)
        return {versions.names[0], DesignType(picture), 1};
    // A ratio of 1.25 takes the 2x version and 2.5 the 3x one; a ratio of 4 also gets 3x.
    const int factor = ratio <= 2 ? 2 : 3;
    return {versions.names[std::size_t(factor - 1)], versions.type, factor};
}

Pixels Reduced(const Pixels& source, int width, int height)
{
    // Also keeps zero sizes away from the division in Spans.
    if (source.empty() || width <= 0 || height <= 0)
        return {};
    const std::vector<Span> columns = Spans(source.width, width);
    const std::vector<Span> rows = Spans(source.height, height);
    // Across first, into premultiplied channels, then down.
    std::vector<Channels> across(std::size_t(width) * std::size_t(source.height));
    // Every source row is narrowed here, not just the target's count, since the pass down still
    // needs them all.
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[std::size_t(x)];
            Channels sum{};
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const Channels c = Premultiplied(source.at(span.first + int(k), y));
                for (std::size_t i = 0; i < sum.size(); ++i)
                    sum[i] += span.weights[k] * c[i];
            }
            across[std::size_t(y) * std::size_t(width) + std::size_t(x)] = sum;
        }
    Pixels reduced{width, height,
                   std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const Channels& c =
                    across[std::size_t(span.first + int(k)) * std::size_t(width) + std::size_t(x)];
                for (std::size_t i = 0; i < sum.size(); ++i)
                    sum[i] += span.weights[k] * c[i];
            }
            reduced.argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Packed(sum);
        }
    }
    return reduced;
}

} // namespace resources
