// SPDX-License-Identifier: MIT
// Run control: Clear, Start, the tick's launch schedule and the stop 50 ticks after the last
// arrival.
#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <string>

#include "tests/support/scripted_random.h"

namespace galton {
namespace {

using testing::MakeBoard;
using testing::ScriptedBoard;

// Drives a scripted board through its public steps and checks counters, slots and timer after
// them. StartedBoard prepares a run and RunToStop ticks it until TimerPeriod is 0, noting when the
// last ball arrived and when the timer stopped. Along the way it holds the board to one invariant:
// the cups together contain exactly the balls counted as arrived. Ticks are called directly, so no
// real time passes and TimerPeriod serves only as the running flag and the value under test.
int32_t Sum(const std::vector<int32_t>& cups) {
    return std::accumulate(cups.begin(), cups.end(), 0);
}

// BallsTotal has to be set before Start, which fills BallsLeft from it.
ScriptedBoard StartedBoard(int32_t balls, int32_t cups, std::vector<int32_t> draws = {}) {
    auto b = MakeBoard(784, 542, cups, std::move(draws));
    b.BallsTotal = balls;
    b.ClearBoard();
    b.Start();
    return b;
}

// What a run did, tick by tick, until its timer stopped or the bound was reached.
struct RunTrace {
    int32_t lastArrivalTick = 0;
    int32_t stopTick = 0;  // tick on which the timer stopped, 0 if it never did
};

// Arrivals are noticed by a change in Arrived, so several in one tick count as one moment. A
// stopTick of 0 means maxTicks ran out first, or the timer was already stopped on entry.
RunTrace RunToStop(ScriptedBoard& b, int32_t maxTicks) {
    RunTrace t;
    for (int32_t i = 0; i < maxTicks && b.TimerPeriod != 0; ++i) {
        const int32_t before = b.Arrived;
        b.RunTick();
        if (b.Arrived != before) {
            t.lastArrivalTick = b.Tick;
        }
        EXPECT_EQ(Sum(b.Cups), b.Arrived) << "tick " << b.Tick;
        if (b.TimerPeriod == 0) {
            t.stopTick = b.Tick;
        }
    }
    return t;
}

TEST(RunControlTest, SlotsJoinEveryFourTicksUpToTheLimit) {
    auto b = StartedBoard(100, 6);
    // One entry per tick: a slot joins on ticks 1, 5, 9 and 13, then the limit for 6 cups holds, 6
    // * 2 / 3 = 4.
    const int32_t expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (int32_t want : expected) {
        b.RunTick();
        EXPECT_EQ(b.ActiveSlots, want) << "end of tick " << b.Tick;
    }
    // The launch tick keeps moving after the number of slots has stopped growing at tick 13.
    EXPECT_EQ(b.LastLaunchTick, 21);
}

struct TimingCase {
    int32_t cups, lastArrival, stop;
};

class RunTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RunTimingTest, HundredBallsArriveAndStopOnSchedule) {
    const TimingCase c = GetParam();
    auto b = StartedBoard(100, c.cups, {0, 9999, 4999, 5000, 7});
    const RunTrace t = RunToStop(b, 2000);
    EXPECT_EQ(t.lastArrivalTick, c.lastArrival);
    EXPECT_EQ(t.stopTick, c.stop);
    // The board's own StopTick must agree with the tick on which the timer was seen to stop.
    EXPECT_EQ(b.StopTick, c.stop);
    EXPECT_EQ(b.Arrived, 100);
    EXPECT_EQ(Sum(b.Cups), 100);
    for (const TShar& s : b.Shars) {
        EXPECT_EQ(s.X, 0);
    }
}

// Each stop is the last arrival plus 50, as in 513 + 50 = 563 for 6 cups. The arrival ticks hold
// for this picture size only.
INSTANTIATE_TEST_SUITE_P(On784x542, RunTimingTest,
                         ::testing::Values(TimingCase{5, 544, 594}, TimingCase{6, 513, 563},
                                           TimingCase{8, 537, 587}, TimingCase{10, 557, 607}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) {
                             return std::to_string(info.param.cups) + "cups";
                         });

TEST(RunControlTest, NoBallsToCountStopsAfterFiftyTicks) {
    // A negative count (-1 is what $FFFFFFFF reads as) has nothing to count either: it ends
    // like 0 balls, and the funnel keeps the number that was read.
    const int32_t counts[] = {0, -1, -5, std::numeric_limits<int32_t>::min()};
    for (int32_t balls : counts) {
        SCOPED_TRACE(balls);
        auto b = StartedBoard(balls, 6);
        const RunTrace t = RunToStop(b, 1000);
        // With no arrival to wait for, the 50 ticks count from tick 1, hence 51.
        EXPECT_EQ(t.stopTick, 51);
        EXPECT_EQ(b.TimerPeriod, 0);
        EXPECT_EQ(b.Arrived, 0);
        EXPECT_EQ(b.BallsLeft, balls);
        EXPECT_EQ(b.Cups, std::vector<int32_t>(6, 0));
    }
}

TEST(RunControlTest, OneBallUsesOnlySlotZero) {
    auto b = StartedBoard(1, 6);
    const RunTrace t = RunToStop(b, 1000);
    EXPECT_EQ(t.lastArrivalTick, 20);
    EXPECT_EQ(t.stopTick, 70);
    // Six cups would allow 4 slots, but with no second ball to launch none of the others may join.
    EXPECT_EQ(b.ActiveSlots, 1);
    EXPECT_EQ(Sum(b.Cups), 1);
    // A sum of 1 could also come from 2 and -1; one cup holding exactly 1 is checked as well.
    EXPECT_EQ(std::count(b.Cups.begin(), b.Cups.end(), 1), 1);
}

TEST(RunControlTest, StartDuringARunBeginsAfresh) {
    auto b = StartedBoard(100, 6);
    for (int i = 0; i < 100; ++i) {
        b.RunTick();
    }
    // Without an arrival by now, the zero checks below would prove nothing about Start.
    ASSERT_GT(b.Arrived, 0);
    b.Start();
    EXPECT_EQ(b.BallsLeft, 100);
    EXPECT_EQ(b.BallsTotal, 100);
    EXPECT_EQ(b.Tick, 0);
    EXPECT_EQ(b.Arrived, 0);
    EXPECT_EQ(b.ActiveSlots, 1);
    // -1 stands for a stop not yet scheduled.
    EXPECT_EQ(b.StopTick, -1);
    EXPECT_EQ(Sum(b.Cups), 0);
    for (const TShar& s : b.Shars) {
        EXPECT_EQ(s.X, 0);
    }
    const RunTrace t = RunToStop(b, 2000);
    // The same stop tick as a fresh run of 100 balls in 6 cups, so nothing of the abandoned run
    // delays or shortens this one.
    EXPECT_EQ(t.stopTick, 563);
}

TEST(RunControlTest, ClearStopsTheRunAndRefillsTheFunnel) {
    auto b = StartedBoard(100, 6);
    for (int i = 0; i < 40; ++i) {
        b.RunTick();
    }
    b.ClearBoard();
    EXPECT_EQ(b.TimerPeriod, 0);
    EXPECT_EQ(b.BallsLeft, 100);
    EXPECT_EQ(Sum(b.Cups), 0);
    for (const TShar& s : b.Shars) {
        EXPECT_EQ(s.X, 0);
        EXPECT_EQ(s.Dir, 0);
    }
}

TEST(RunControlTest, StartRunsTheTimerAtTheSpeedsPeriod) {
    const int32_t periods[] = {480, 300, 180, 120, 60};
    for (int32_t speed = 1; speed <= 5; ++speed) {
        auto b = MakeBoard(784, 542, 6);
        b.Speed = speed;
        b.Start();
        EXPECT_EQ(b.TimerPeriod, periods[speed - 1]) << "speed " << speed;
    }
    auto b = MakeBoard(784, 542, 6);
    // Start does not limit the speed itself; ApplySettingLimits is what would bring 9 down to 5.
    b.Speed = 9;
    b.Start();
    EXPECT_EQ(b.TimerPeriod, 0) << "an unknown speed leaves the timer stopped";
}

TEST(RunControlTest, SettingLimitsApplyInOrder) {
    struct Case {
        int32_t cups, speed, wantCups, wantSpeed;
    };
    // Cups are held to 5 to 10 and speed to 1 to 5, with values beyond either end moved to the
    // nearest limit.
    const Case cases[] = {{7, 3, 7, 3}, {12, 9, 10, 5}, {0, 0, 5, 1}, {-3, -1, 5, 1}, {5, 1, 5, 1}};
    for (const Case& c : cases) {
        auto b = MakeBoard(784, 542, 6);
        // ApplySettingLimits takes BallsTotal from BallsLeft, so the negative number is expected
        // to turn up there unchanged.
        b.BallsLeft = -7;
        b.CupCount = c.cups;
        b.Speed = c.speed;
        b.ApplySettingLimits();
        EXPECT_EQ(b.CupCount, c.wantCups);
        EXPECT_EQ(b.Speed, c.wantSpeed);
        EXPECT_EQ(b.BallsTotal, -7) << "balls are not limited";
        EXPECT_EQ(b.Cups.size(), static_cast<size_t>(c.wantCups));
    }
}

TEST(RunControlTest, TinyPicturesStillRunEveryBallIntoACup) {
    // Sizes far below the window's minimum: nothing divides by zero, no count lands outside
    // the cups, and every run ends.
    const std::pair<int32_t, int32_t> sizes[] = {{0, 0}, {1, 1}, {10, 10}, {59, 400}, {400, 60}};
    for (auto [w, h] : sizes) {
        for (int32_t cups = 5; cups <= 10; ++cups) {
            // At 10x10 with 6 cups the steps stay at their floor of 12 and 8, so the grid is
            // larger than the picture but balls can still travel through it.
            auto b = MakeBoard(w, h, cups, {0, 9999, 2500, 7500});
            b.BallsTotal = 30;
            b.Start();
            const RunTrace t = RunToStop(b, 5000);
            // A stopTick of 0 would mean the run was still going after 5000 ticks.
            EXPECT_NE(t.stopTick, 0) << w << "x" << h << ", " << cups << " cups";
            EXPECT_EQ(Sum(b.Cups), 30) << w << "x" << h << ", " << cups << " cups";
        }
    }
}

TEST(RunControlTest, ActiveSlotsNeverLeaveThePool) {
    // A cup count beyond the settings' limits must not step slots the pool does not have.
    auto b = MakeBoard(4000, 3000, 60);
    b.BallsTotal = 500;
    b.Start();
    for (int i = 0; i < 400; ++i) {
        b.RunTick();
        ASSERT_LE(b.ActiveSlots, kSlotCount);
    }
}

}  // namespace
}  // namespace galton
