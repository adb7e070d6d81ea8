#pragma once

#include "Layout.h"

#include <functional>
#include <string_view>

namespace practice {

// The pixels a text needs in its place when drawn in the equation's font at a pixel
// height: its advance, widened by any ink that reaches beyond it on a side that is
// clipped (both sides for a centred number, since centring splits the overhang).
using TextWidth = std::function<int(std::string_view text, int pixelHeight)>;

// The smallest height a number is ever drawn at.
inline constexpr int MinFittingHeight = 1;

// The height a number is drawn at so that it shows whole: designHeight when the text
// fits `room` there (so short numbers look exactly as designed), otherwise the largest
// smaller height at which it fits, and MinFittingHeight when none does. The width is
// taken to grow with the height, as it does for any one font.
//
// A window calls this once each time it sets a number's text, never while painting, and
// keeps the font it makes at that height until the text changes again: lbl1 and lbl3
// with OperandRoom, lbl5 with AnswerRoom, design height layout::EquationFontHeight (the
// range box may fit "1000" into its edit field the same way). The Qt window measures with
// QFontMetricsF. A GDI window measures with 宋体 created at -h (CreateFontW) selected into
// a memory DC: GetTextExtentPoint32W's cx for the UTF-16 text, plus any negative A or C
// width from GetCharABCWidthsW (on both sides for a centred operand). It draws a smaller
// number centred as before and lowered so that the digits' middle stays where the
// design size puts it.
int FittingHeight(std::string_view text, int designHeight, int room, const TextWidth& width);

// An operand is centred in its label and has the label's width.
inline constexpr int OperandRoom = layout::lbl1.width;
static_assert(layout::lbl3.width == OperandRoom);

// The value after "=" grows to the right from its label's left side up to the right edge
// of the picture behind the equation.
inline constexpr int AnswerRoom = layout::img1.left + layout::img1.width - layout::lbl5.left;

} // namespace practice
