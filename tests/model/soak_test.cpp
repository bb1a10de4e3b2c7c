// SPDX-License-Identifier: MIT
// A million-ball run on the model alone: counts add up, the stop is on time, memory stays flat.
#include <gtest/gtest.h>

#include <numeric>

#include "model/board.h"
#include "tests/support/allocation_counter.h"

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

    const int64_t allocationsBefore = testing::AllocationCount();
    int32_t lastArrivalTick = 0;
    while (b.TimerPeriod != 0) {
        const int32_t before = b.Arrived;
        b.RunTick();
        if (b.Arrived != before) {
            lastArrivalTick = b.Tick;
        }
    }
    EXPECT_EQ(testing::AllocationCount(), allocationsBefore) << "the run allocated memory";

    EXPECT_EQ(b.Arrived, b.BallsTotal);
    EXPECT_EQ(std::accumulate(b.Cups.begin(), b.Cups.end(), int64_t{0}), kBalls);
    EXPECT_EQ(b.Tick, lastArrivalTick + 50);
    EXPECT_EQ(b.StopTick, b.Tick);
}

}  // namespace
}  // namespace galton
