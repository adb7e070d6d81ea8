#pragma once

#include "Operands.h"

namespace practice {

// The four operations, 加 减 乘 除, by the tags of their buttons.
using Operation = engine::Operation;

} // namespace practice
