#pragma once

#include "Layout.h"

#include <functional>

namespace practice {

// The width in pixels a window measures its text at a pixel height.
using WidthAt = std::function<int(int height)>;

// The smallest height a number is ever drawn at.
inline constexpr int MinFittingHeight = 1;

// The height a number is drawn at so that it shows whole: designHeight when its width
// there fits `room` (so short numbers look exactly as designed), otherwise the largest
// smaller height at which it fits, and MinFittingHeight when none does. The width is
// taken to grow with the height, as it does for any one font.
int FittingHeight(int designHeight, int room, const WidthAt& widthAt);

// How a text stands in its place.
enum class TextPlace
{
    Centred,
    FromLeft
};

// The pixels a text needs in its place: its advance, widened by ink that reaches past
// it, inkLeft and inkRight being the ink's edges from the text's origin. Centring
// splits the overhang over both sides, so a centred text needs the larger one twice.
int NeededWidth(double advance, double inkLeft, double inkRight, TextPlace place);

// An operand is centred in its label and has the label's width.
inline constexpr int OperandRoom = layout::lbl1.width;
static_assert(layout::lbl3.width == OperandRoom);

// The value after "=" grows to the right from its label's left side up to the right edge
// of the picture behind the equation.
inline constexpr int AnswerRoom = layout::img1.left + layout::img1.width - layout::lbl5.left;

} // namespace practice
