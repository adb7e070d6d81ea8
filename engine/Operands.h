#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class Operation
{
    Add = 0,
    Sub = 1,
    Mul = 2,
    Div = 3,
};

// The range a child can choose.
inline constexpr std::int32_t MinRange = 1;
inline constexpr std::int32_t MaxRange = 1000;

// The answer of the question on screen; 0 until the first question.
extern std::int32_t CurrentAnswer;

void MakeAddOperands(std::int32_t n, std::int32_t& a, std::int32_t& b);
void MakeSubOperands(std::int32_t n, std::int32_t& a, std::int32_t& b);
void MakeMulOperands(std::int32_t n, std::int32_t& a, std::int32_t& b);
void MakeDivOperands(std::int32_t n, std::int32_t& a, std::int32_t& b);

// Calls the operation's maker.
void MakeOperands(Operation op, std::int32_t n, std::int32_t& a, std::int32_t& b);

// a + b, a - b, a * b or a div b.
std::int32_t Answer(Operation op, std::int32_t a, std::int32_t b);

// The sign shown in the equation, in UTF-8.
std::string_view Sign(Operation op);

// The range clamped to MinRange ... MaxRange.
std::int32_t ClampRange(std::int32_t n);

// The range an operation's maker draws its operands in when asked for range n.
std::int32_t DrawRange(Operation op, std::int32_t n);

} // namespace engine
