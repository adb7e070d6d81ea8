#pragma once

#include <cstdint>
#include <functional>

// The process-wide random source: a 32-bit linear congruential generator that is
// reseeded from the clock before every use. A real clock's reading is mixed before it
// becomes the seed: its first draw is a linear function of the seed, so seeds one tick
// apart would step evenly through the range.
namespace engine {

using ClockReading = std::function<std::uint32_t()>;

// Sets the generator's seed from the clock.
void Reseed();

// A whole number from 0 to n - 1 (0 when n is 0).
std::uint32_t Draw(std::uint32_t n);

// Replaces the clock that Reseed reads; its readings are the seeds, unmixed. An empty
// function restores the real one.
void SetClock(ClockReading clock);

// Replaces the real clock (ReadSystemClock by default) whose readings Reseed mixes into
// seeds when no SetClock clock is set; an empty function restores ReadSystemClock.
void SetRealClock(ClockReading clock);

// The seed a real clock's reading gives: murmur3's 32-bit finaliser, a bijection, so
// distinct readings still give distinct seeds, and readings one tick apart unrelated ones.
std::uint32_t MixClockReading(std::uint32_t reading);

// A reading of a clock that counts milliseconds with a fraction (a web page's
// performance.now()) as the low 32 bits of its nanoseconds, like the system clock's.
std::uint32_t ClockFromMilliseconds(double milliseconds);

// A clock that reads a millisecond clock as ClockFromMilliseconds does, plus the number of
// readings so far. Browsers round performance.now() to 0.1 ms or coarser, so without the
// count a retry that reseeds would draw the same number again until the clock ticks.
ClockReading CountingMillisecondClock(std::function<double()> milliseconds);

// The low 32 bits of the high-resolution clock (QueryPerformanceCounter on Windows,
// the monotonic clock in nanoseconds elsewhere), or the millisecond tick count where
// that clock cannot be read.
std::uint32_t ReadSystemClock();

} // namespace engine
