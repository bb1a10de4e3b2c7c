// SPDX-License-Identifier: MIT
// One whole tick (RunTick plus DrawFrame, through to the shown picture) against a plain memcpy
// of one picture's bytes at the same size, with the changed area a tick repaints.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drawing/board_pictures.h"
#include "model/board.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/whole_frame.h"

namespace galton {
namespace {

struct Size {
    int32_t width, height, cups;
};

constexpr Size kSizes[] = {{784, 542, 6}, {1920, 1080, 10}, {3840, 2160, 10}};

// A run that never ends while measured: more balls than any benchmark reaches.
Board RunningBoard(const Size& size) {
    Board board{ClockSeededRandom(12345)};
    board.CupCount = size.cups;
    board.BallsLeft = 1000000000;
    board.BallsTotal = board.BallsLeft;
    board.Resize(size.width, size.height);
    board.Start();
    return board;
}

using Clock = std::chrono::steady_clock;

// Seconds one plain memcpy of a picture of this many bytes takes, measured now.
double CopySeconds(size_t bytes) {
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes, 2);
    std::memcpy(to.data(), from.data(), bytes);
    constexpr int kRounds = 20;
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
}

void BM_Tick(benchmark::State& state) {
    const Size& size = kSizes[state.range(0)];
    Board board = RunningBoard(size);
    BoardPictures pictures;
    pictures.Recreate(size.width, size.height);
    DrawBoard(board, pictures);
    // Past the launch phase, so that every slot that will ever fly is in flight.
    for (int i = 0; i < 200; ++i) {
        board.RunTick();
        DrawFrame(board, pictures);
    }
    const int64_t before = testing::AllocationCount();
    double changedPixels = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        board.RunTick();
        DrawFrame(board, pictures);
        changedPixels += static_cast<double>(testing::ChangedPixels(pictures.Changed()));
        benchmark::DoNotOptimize(pictures.FramePicture().Image().constBits());
    }
    const double tickSeconds = std::chrono::duration<double>(Clock::now() - start).count() /
                               static_cast<double>(state.iterations());
    const int64_t allocations = testing::AllocationCount() - before;
    // Goal: at most 2.5 picture copies per tick.
    state.counters["copies_per_tick"] =
        tickSeconds /
        CopySeconds(static_cast<size_t>(pictures.FramePicture().Image().sizeInBytes()));
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
    // The share of the picture a tick composes and the window repaints.
    state.counters["changed_px_per_tick"] =
        benchmark::Counter(changedPixels / static_cast<double>(state.iterations()));
    state.counters["changed_share"] =
        benchmark::Counter(changedPixels / static_cast<double>(state.iterations()) /
                           (static_cast<double>(pictures.FramePicture().Image().width()) *
                            pictures.FramePicture().Image().height()));
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

void BM_PictureCopy(benchmark::State& state) {
    const Size& size = kSizes[state.range(0)];
    const size_t bytes = static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

BENCHMARK(BM_PictureCopy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace galton

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
