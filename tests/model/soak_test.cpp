// A million-ball run on the model alone: counts add up, the stop is on time, memory stays flat.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>

#include "model/board.h"

namespace {

// Every heap allocation of this test program is counted, so a run that allocates is caught.
std::atomic<int64_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace galton {
namespace {

TEST(SoakTest, MillionBallsWithTenCups) {
    constexpr int32_t kBalls = 1'000'000;
    BasicBoard<ClockSeededRandom> b{ClockSeededRandom(99u)};
    b.CupCount = 10;
    b.Resize(784, 542);
    b.BallsTotal = kBalls;
    b.ClearBoard();
    b.Start();

    const int64_t allocationsBefore = g_allocations.load();
    int32_t lastArrivalTick = 0;
    while (b.TimerPeriod != 0) {
        const int32_t before = b.Arrived;
        b.RunTick();
        if (b.Arrived != before) {
            lastArrivalTick = b.Tick;
        }
    }
    EXPECT_EQ(g_allocations.load(), allocationsBefore) << "the run allocated memory";

    EXPECT_EQ(b.Arrived, b.BallsTotal);
    EXPECT_EQ(std::accumulate(b.Cups.begin(), b.Cups.end(), int64_t{0}), kBalls);
    EXPECT_EQ(b.Tick, lastArrivalTick + 50);
    EXPECT_EQ(b.StopTick, b.Tick);
}

}  // namespace
}  // namespace galton
