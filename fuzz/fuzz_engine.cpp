// Drives the engine's makers and the answer choices with arbitrary ranges, operations and
// clock readings, and stops at the first question that breaks a rule.
#include "AnswerChoices.h"
#include "Operands.h"
#include "Random.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// Far more clock readings than any question needs; more means a loop that never ends.
constexpr long MaxReadingsPerCall = 1'000'000;

long readings = 0;

void Require(bool holds, const char* rule, std::int32_t range, std::int32_t a, std::int32_t b)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s (range %d, a %d, b %d, answer %d)\n", rule, range, a, b,
                 engine::CurrentAnswer);
    std::abort();
}

void CheckOperands(engine::Operation op, std::int32_t range, std::int32_t a, std::int32_t b)
{
    const std::int32_t top = op == engine::Operation::Div ? std::max(engine::ClampRange(range), 2)
                                                          : engine::ClampRange(range);
    Require(a >= 1 && a <= top && b >= 1 && b <= top, "operands within the range", range, a, b);
    if (op == engine::Operation::Sub)
        Require(a >= b, "difference not negative", range, a, b);
    if (op == engine::Operation::Div)
        Require(a % b == 0 && a / b >= 2, "exact quotient of at least 2", range, a, b);
}

void CheckChoices(const engine::ChoiceList& choices)
{
    const std::int64_t answer = engine::CurrentAnswer;
    std::set<std::int64_t> seen;
    int right = 0;
    for (const std::string& text : choices) {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        Require(ec == std::errc{} && end == text.data() + text.size() &&
                    std::to_string(value) == text,
                "choice is a plain number", 0, 0, 0);
        Require(value == answer || (value >= 1 && value <= answer + 6),
                "choice within 1 ... answer + 6", 0, 0, 0);
        Require(engine::IsRightChoice(text) == (value == answer), "judged as it reads", 0, 0, 0);
        right += value == answer;
        seen.insert(value);
    }
    Require(seen.size() == choices.size(), "six distinct choices", 0, 0, 0);
    Require(right == 1, "exactly one right choice", 0, 0, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Readings come from the input while it lasts, then from a counter that keeps moving,
    // so that every retry loop still gets fresh seeds.
    std::uint32_t counter = 1;
    engine::SetClock([&] {
        if (++readings > MaxReadingsPerCall) {
            std::fputs("broken: a call never ends\n", stderr);
            std::abort();
        }
        if (input.remaining_bytes() >= sizeof(std::uint32_t))
            return input.ConsumeIntegral<std::uint32_t>();
        counter += 2654435761u;
        return counter;
    });

    for (int question = 0; question < 8 && input.remaining_bytes() > 0; ++question) {
        const auto control = input.ConsumeIntegral<std::uint8_t>();
        const auto op = engine::Operation(control & 3);
        const auto range = input.ConsumeIntegral<std::int32_t>();
        std::int32_t a = 0;
        std::int32_t b = 0;
        readings = 0;
        engine::MakeOperands(op, range, a, b);
        CheckOperands(op, range, a, b);
        engine::CurrentAnswer = engine::Answer(op, a, b);
        // Now and then any answer the choices could meet, up to the largest there is.
        if (control & 4)
            engine::CurrentAnswer = input.ConsumeIntegralInRange<std::int32_t>(0, INT32_MAX);

        engine::ChoiceList choices;
        readings = 0;
        engine::FillAnswerChoices(choices);
        CheckChoices(choices);
    }
    engine::SetClock({});
    return 0;
}
