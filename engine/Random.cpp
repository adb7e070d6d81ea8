#include "Random.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace engine {
namespace {

std::uint32_t seed = 0;
ClockReading clock;

std::uint32_t TickCountMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

std::uint32_t ReadSystemClock()
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return TickCountMs();
    const auto ns = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
                    static_cast<std::uint64_t>(now.tv_nsec);
    return static_cast<std::uint32_t>(ns);
}

void Reseed()
{
    seed = clock ? clock() : ReadSystemClock();
}

std::uint32_t Draw(std::uint32_t n)
{
    seed = seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

void SetClock(ClockReading newClock)
{
    clock = std::move(newClock);
}

} // namespace engine
