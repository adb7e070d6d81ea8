#pragma once

#include "Dpi.h"
#include "Fonts.h"

#include <memory>
#include <utility>

namespace win {

// The dpi and the fonts the window is drawn with at the moment; every control reads them
// when it lays itself out or paints.
class Appearance
{
public:
    explicit Appearance(int dpi = DesignDpi)
        : scale_(dpi), fonts_(std::make_unique<FontSet>(scale_))
    {
    }

    const Scale& scale() const { return scale_; }
    const FontSet& fonts() const { return *fonts_; }

    // Switches to another dpi. Returns the fonts in use until now, which the caller keeps
    // until no window uses them any more.
    std::unique_ptr<FontSet> SetDpi(int dpi)
    {
        scale_ = Scale(dpi);
        return std::exchange(fonts_, std::make_unique<FontSet>(scale_));
    }

private:
    Scale scale_;
    std::unique_ptr<FontSet> fonts_;
};

} // namespace win
