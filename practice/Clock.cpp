/*
 * Installs a page's millisecond clock as the real clock, whose readings Reseed mixes.
 */
#include "Clock.h"

#include "Random.h"

#include <utility>

namespace practice {

void UsePageClock(std::function<double()> milliseconds)
{
    engine::SetRealClock(engine::CountingMillisecondClock(std::move(milliseconds)));
}

} // namespace practice
