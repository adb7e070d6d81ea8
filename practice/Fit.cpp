#include "Fit.h"

#include <algorithm>
#include <cstdint>

namespace practice {

int FittingHeight(std::string_view text, int designHeight, int room, const TextWidth& width)
{
    const auto fits = [&](int height) { return width(text, height) <= room; };
    const int designWidth = width(text, designHeight);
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

} // namespace practice
