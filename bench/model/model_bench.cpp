// SPDX-License-Identifier: MIT
// Headless stepping speed: a whole 10,000-ball run on the designed picture with 10 cups.
#include <benchmark/benchmark.h>

#include "model/board.h"

namespace {

// Times Start() and the ticks after it until TimerPeriod reads 0, reusing one board for all
// iterations, then reports a rate from a fixed step count.
void BM_FullRun(benchmark::State& state) {
    constexpr int32_t kBalls = 10000;
    // Holds for this size and cup count only; change it with them, or the rates are wrong.
    constexpr int32_t kStepsPerBall = 32;  // 10 cups on 784 x 542
    galton::Board board;
    board.CupCount = 10;
    board.Resize(784, 542);
    board.BallsTotal = kBalls;
    for (auto _ : state) {
        board.Start();
        while (board.TimerPeriod != 0) {
            board.RunTick();
        }
        benchmark::DoNotOptimize(board.Cups.data());
    }
    // Checks the last run only, outside the timed loop.
    if (board.Arrived != kBalls) {
        state.SkipWithError("the run did not bring every ball into a cup");
    }
    // One iteration counts as 10000 * 32 = 320000 items.
    state.SetItemsProcessed(state.iterations() * kBalls * kStepsPerBall);
    state.counters["ball_steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBalls * kStepsPerBall,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRun)->Unit(benchmark::kMillisecond);

}  // namespace
