// The quiz engine's makers and answer choices, each call reseeding from the real clock.
#include "AnswerChoices.h"
#include "Operands.h"

#include <benchmark/benchmark.h>

namespace {

using Maker = void (*)(std::int32_t, std::int32_t&, std::int32_t&);

// Times one maker at the range that Arg passes in. DoNotOptimize makes both results count as used,
// so the compiler cannot drop the call's work.
void BM_Maker(benchmark::State& state, Maker make)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    std::int32_t a = 0;
    std::int32_t b = 0;
    for (auto _ : state) {
        make(range, a, b);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}

void BM_FillAnswerChoices(benchmark::State& state)
{
    // Set once, outside the timed loop, because FillAnswerChoices reads this global. With 0 the
    // span is 6, so the last draw has only two free numbers left and often repeats.
    engine::CurrentAnswer = static_cast<std::int32_t>(state.range(0));
    engine::ChoiceList items;
    for (auto _ : state) {
        engine::FillAnswerChoices(items);
        benchmark::DoNotOptimize(items);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Maker, MakeAddOperands, &engine::MakeAddOperands)->Arg(5)->Arg(1000);
BENCHMARK_CAPTURE(BM_Maker, MakeSubOperands, &engine::MakeSubOperands)->Arg(5)->Arg(1000);
BENCHMARK_CAPTURE(BM_Maker, MakeMulOperands, &engine::MakeMulOperands)->Arg(5)->Arg(1000);
// Redraws dominate here: at range 5, 5 of 25 pairs pass; at 1000, fewer than 1 in 100.
BENCHMARK_CAPTURE(BM_Maker, MakeDivOperands, &engine::MakeDivOperands)->Arg(5)->Arg(1000);
BENCHMARK(BM_FillAnswerChoices)->Arg(0)->Arg(100)->Arg(1'000'000);

BENCHMARK_MAIN();
