#include "Operands.h"

#include "Random.h"

#include <algorithm>

namespace engine {

std::int32_t CurrentAnswer = 0;

namespace {

// One attempt: a fresh seed, then a before b, each from 1 to n.
void DrawPair(std::int32_t n, std::int32_t& a, std::int32_t& b)
{
    Reseed();
    a = static_cast<std::int32_t>(Draw(static_cast<std::uint32_t>(n))) + 1;
    b = static_cast<std::int32_t>(Draw(static_cast<std::uint32_t>(n))) + 1;
}

} // namespace

std::int32_t ClampRange(std::int32_t n)
{
    return std::clamp(n, MinRange, MaxRange);
}

std::int32_t DrawRange(Operation op, std::int32_t n)
{
    // Range 1 holds only 1 / 1, which is refused as a quotient of 1, so the division maker
    // would never end: division needs a range of at least 2.
    return op == Operation::Div ? std::max(ClampRange(n), 2) : ClampRange(n);
}

// Every maker clamps its range: with n <= 0 the draws would leave 1 ... n, and a range
// above 1000 lets a product overflow 32 bits.
void MakeAddOperands(std::int32_t n, std::int32_t& a, std::int32_t& b)
{
    DrawPair(DrawRange(Operation::Add, n), a, b);
}

void MakeMulOperands(std::int32_t n, std::int32_t& a, std::int32_t& b)
{
    DrawPair(DrawRange(Operation::Mul, n), a, b);
}

void MakeSubOperands(std::int32_t n, std::int32_t& a, std::int32_t& b)
{
    const std::int32_t range = DrawRange(Operation::Sub, n);
    do
        DrawPair(range, a, b);
    while (a < b);
}

void MakeDivOperands(std::int32_t n, std::int32_t& a, std::int32_t& b)
{
    const std::int32_t range = DrawRange(Operation::Div, n);
    do
        DrawPair(range, a, b);
    while (a % b != 0 || a == b);
}

void MakeOperands(Operation op, std::int32_t n, std::int32_t& a, std::int32_t& b)
{
    switch (op) {
    case Operation::Add:
        return MakeAddOperands(n, a, b);
    case Operation::Sub:
        return MakeSubOperands(n, a, b);
    case Operation::Mul:
        return MakeMulOperands(n, a, b);
    case Operation::Div:
        return MakeDivOperands(n, a, b);
    }
}

std::int32_t Answer(Operation op, std::int32_t a, std::int32_t b)
{
    switch (op) {
    case Operation::Add:
        return a + b;
    case Operation::Sub:
        return a - b;
    case Operation::Mul:
        return a * b;
    case Operation::Div:
        return a / b;
    }
    return 0;
}

std::string_view Sign(Operation op)
{
    switch (op) {
    case Operation::Add:
        return "+";
    case Operation::Sub:
        return "-";
    case Operation::Mul:
        return "\u00d7";
    case Operation::Div:
        return "\u00f7";
    }
    return "";
}

} // namespace engine
