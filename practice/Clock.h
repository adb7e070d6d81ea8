#pragma once

#include <functional>

namespace practice {

// Makes a page's high-resolution clock (performance.now(), in milliseconds with a fraction)
// the one the questions are drawn from, each reading counted so that two draws between its
// ticks still differ.
void UsePageClock(std::function<double()> milliseconds);

} // namespace practice
