/*
 * Holds one 32-bit seed for the whole process. Reseed overwrites it from a clock, and Draw steps
 * it and scales the result to the caller's range. Draws with no Reseed between them continue one
 * sequence, so equal seeds give equal draws.
 */
#include "Random.h"

#include <cmath>
#include <utility>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <chrono>
#include <ctime>
#endif

namespace engine {
namespace {

std::uint32_t seed = 0;
ClockReading clock;
ClockReading realClock;

} // namespace

#ifdef _WIN32

std::uint32_t ReadSystemClock()
{
    LARGE_INTEGER counter{};
    if (QueryPerformanceCounter(&counter))
        return static_cast<std::uint32_t>(counter.QuadPart);
    return static_cast<std::uint32_t>(GetTickCount());
}

#else

namespace {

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
    // Unsigned 64-bit arithmetic wraps modulo 2^64, which leaves the low 32 bits kept below exact.
    const auto ns = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
                    static_cast<std::uint64_t>(now.tv_nsec);
    return static_cast<std::uint32_t>(ns);
}

#endif

std::uint32_t ClockFromMilliseconds(double milliseconds)
{
    constexpr double Wrap = 4294967296.0;
    // Reduced before the cast, because converting an out-of-range double is undefined: 5000 ms is
    // 5e9 ns and gives 705032704. fmod keeps the sign, so a negative remainder is moved up by
    // Wrap.
    const double nanoseconds = std::fmod(milliseconds * 1e6, Wrap);
    return static_cast<std::uint32_t>(nanoseconds < 0 ? nanoseconds + Wrap : nanoseconds);
}

ClockReading CountingMillisecondClock(std::function<double()> milliseconds)
{
    // The count lives in the closure, hence mutable; a copy of the clock counts on by itself.
    return [milliseconds = std::move(milliseconds), readings = std::uint32_t(0)]() mutable {
        return ClockFromMilliseconds(milliseconds()) + ++readings;
    };
}

std::uint32_t MixClockReading(std::uint32_t reading)
{
    // Every step can be undone, as the multipliers are odd and each shift folds high bits into
    // lower ones.
    reading ^= reading >> 16;
    reading *= 0x85EBCA6Bu;
    reading ^= reading >> 13;
    reading *= 0xC2B2AE35u;
    reading ^= reading >> 16;
    return reading;
}

void Reseed()
{
    if (clock)
        seed = clock();
    else
        seed = MixClockReading(realClock ? realClock() : ReadSystemClock());
}

std::uint32_t Draw(std::uint32_t n)
{
    seed = seed * 134775813u + 1u;
    // The high half of the product is below n without a division: a stepped seed of 2147483648
    // with n = 10 gives 5.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

void SetClock(ClockReading newClock)
{
    clock = std::move(newClock);
}

void SetRealClock(ClockReading newClock)
{
    realClock = std::move(newClock);
}

} // namespace engine
