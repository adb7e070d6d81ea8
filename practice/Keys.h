#pragma once

namespace practice {

// Enter stands in for "出题" wherever the focus is. A key held down repeats, and each
// repeat would ask again before the child has read the question: one press asks once.
constexpr bool EnterAsks(bool repeated)
{
    return !repeated;
}

} // namespace practice
