#include "Fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace practice {

int FittingHeight(int designHeight, int room, const WidthAt& widthAt)
{
    const auto fits = [&](int height) { return widthAt(height) <= room; };
    const int designWidth = widthAt(designHeight);
    if (designWidth <= room || designHeight <= MinFittingHeight)
        return designHeight;

    // The width grows about in proportion to the height: start there, then step to the
    // largest height that fits, which hinting may put a pixel or two either way.
    const auto guess = std::int64_t(designHeight) * std::max(room, 0) / designWidth;
    int height = int(std::clamp<std::int64_t>(guess, MinFittingHeight, designHeight - 1));
    if (fits(height)) {
        while (height + 1 < designHeight && fits(height + 1))
            ++height;
    } else {
        while (height > MinFittingHeight && !fits(height))
            --height;
    }
    return height;
}

int NeededWidth(double advance, double inkLeft, double inkRight, TextPlace place)
{
    const double before = std::max(0.0, -inkLeft);
    const double after = std::max(0.0, inkRight - advance);
    const double needed = place == TextPlace::Centred ? advance + 2 * std::max(before, after)
                                                      : before + advance + after;
    return int(std::ceil(needed));
}

} // namespace practice
