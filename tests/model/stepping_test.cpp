// SPDX-License-Identifier: MIT
// Ball stepping: entering, hopping from peg to peg, falling and arriving in a cup.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "tests/support/scripted_random.h"

namespace galton {
namespace {

using testing::kLeft;
using testing::kRight;
using testing::MakeBoard;

struct Position {
    int32_t tick, x, y;
};

// Steps slot 0 of a 784 x 542, 6-cup board with one ball and checks the positions listed.
void ExpectPath(int32_t draw, const std::vector<Position>& expected, int32_t arrivalCup) {
    auto b = MakeBoard(784, 542, 6, {draw});
    b.BallsLeft = 1;
    TShar& s = b.Shars[0];
    size_t next = 0;
    for (int32_t tick = 1; tick <= 20; ++tick) {
        b.OneStepShar(s);
        if (next < expected.size() && expected[next].tick == tick) {
            if (tick < 20) {
                EXPECT_EQ(s.X, expected[next].x) << "tick " << tick;
            }
            EXPECT_EQ(s.Y, expected[next].y) << "tick " << tick;
            ++next;
        }
        EXPECT_EQ(b.Arrived, tick == 20 ? 1 : 0) << "tick " << tick;
    }
    EXPECT_EQ(s.X, 0) << "an arrived ball leaves its slot";
    std::vector<int32_t> cups(6, 0);
    cups[static_cast<size_t>(arrivalCup)] = 1;
    EXPECT_EQ(b.Cups, cups);
}

TEST(SteppingTest, AlwaysRightFollowsTheWorkedPath) {
    ExpectPath(kRight,
               {{1, 381, 104},
                {2, 381, 135},
                {3, 411, 142},
                {4, 429, 153},
                {5, 441, 170},
                {6, 471, 177},
                {8, 501, 205},
                {11, 561, 240},
                {14, 621, 275},
                {17, 681, 310},
                {18, 681, 345},
                {19, 681, 380},
                {20, 0, 415}},
               5);
}

TEST(SteppingTest, AlwaysLeftEndsInTheLeftmostCup) {
    ExpectPath(kLeft, {{3, 351, 142}, {4, 333, 153}, {5, 321, 170}, {19, 81, 380}, {20, 0, 415}},
               0);
}

TEST(SteppingTest, LeftHopIsClassifiedBackToItsAnchor) {
    // Leaving the peg on column 6 to the left, the ball passes the cell of column 5 at Pct 50
    // and then at Pct 20; both times the anchor stays column 6.
    auto b = MakeBoard(784, 542, 6);
    TShar half{351, 142, -1};
    HodResult h = b.DefineHod(half);
    EXPECT_EQ(h.Hod, 1);
    EXPECT_EQ(h.Col, 6);
    TShar most{333, 153, -1};
    h = b.DefineHod(most);
    EXPECT_EQ(h.Hod, 2);
    EXPECT_EQ(h.Col, 6);
    b.SetShar(h.Row, h.Col, kHopDone, most);
    EXPECT_EQ(most.X, 5 * b.StepX + 21) << "ends on column 5 of the next row";
}

TEST(SteppingTest, LastPegRowDecidesAndTheRowBelowFalls) {
    auto b = MakeBoard(784, 542, 6);
    // On top of a peg of row 4, the last one: Row = CupCount - 2.
    TShar onLast{10 * 60 + 21, 4 * 35 + 153 - 18, 1};
    EXPECT_EQ(b.DefineHod(onLast).Hod, 3);
    // Where a peg of row 5 would be: Pct 0, but no pegs are left.
    TShar below{11 * 60 + 21, 5 * 35 + 153 - 18, 1};
    const HodResult h = b.DefineHod(below);
    EXPECT_EQ(h.Row, 5);
    EXPECT_EQ(h.Hod, 4);
}

TEST(SteppingTest, HopOffsetsRoundHalfToEven) {
    // StepX 45 and StepY 35: 0.5 * 45 = 22.5 rounds to 22 and 0.5 * 35 = 17.5 to 18.
    auto b = MakeBoard(784, 542, 6);
    b.StepX = 45;
    TShar s{0, 0, 1};
    b.SetShar(1, 2, kHopFirst, s);
    EXPECT_EQ(s.X, 2 * 45 + 30 + 22 - 9);
    b.SetShar(1, 2, kHopSecond, s);
    EXPECT_EQ(s.Y, 0 * 35 + b.PegTop + 18 - 18);
}

TEST(SteppingTest, SmallStepYDecidesAtOnce) {
    // StepY 8: the entering ball is already within 5 pixels of the first row.
    auto b = MakeBoard(300, 313, 10, {kRight});
    ASSERT_EQ(b.StepY, 8);
    TShar& s = b.Shars[0];
    b.OneStepShar(s);
    EXPECT_EQ(b.DefineHod(s).Hod, 3);
    b.OneStepShar(s);
    EXPECT_EQ(s.Dir, 1);
    EXPECT_EQ(b.random().count(), 1);
}

TEST(SteppingTest, EmptyFunnelLeavesTheSlotEmpty) {
    auto b = MakeBoard(784, 542, 6);
    b.BallsLeft = 0;
    for (int i = 0; i < 30; ++i) {
        b.OneStepShar(b.Shars[0]);
    }
    EXPECT_EQ(b.Shars[0].X, 0);
    EXPECT_EQ(b.Arrived, 0);
    EXPECT_EQ(b.BallsLeft, 0);
    EXPECT_EQ(std::accumulate(b.Cups.begin(), b.Cups.end(), 0), 0);
}

// Every ball takes the same number of steps whatever its choices.
struct StepCountCase {
    int32_t cups, steps;
};

class StepCountTest : public ::testing::TestWithParam<StepCountCase> {};

TEST_P(StepCountTest, IsTheSameForEveryBall) {
    const StepCountCase c = GetParam();
    BasicBoard<ClockSeededRandom> b{ClockSeededRandom(1234u + static_cast<uint32_t>(c.cups))};
    b.CupCount = c.cups;
    b.Resize(784, 542);
    b.BallsLeft = 300;
    TShar& s = b.Shars[0];
    for (int32_t ball = 0; ball < 300; ++ball) {
        int32_t steps = 0;
        do {
            b.OneStepShar(s);
            ++steps;
        } while (s.X != 0 && steps < 1000);
        ASSERT_EQ(steps, c.steps) << "ball " << ball;
    }
    EXPECT_EQ(b.Arrived, 300);
}

INSTANTIATE_TEST_SUITE_P(On784x542, StepCountTest,
                         ::testing::Values(StepCountCase{5, 16}, StepCountCase{6, 20},
                                           StepCountCase{10, 32}),
                         [](const ::testing::TestParamInfo<StepCountCase>& info) {
                             return std::to_string(info.param.cups) + "cups";
                         });

}  // namespace
}  // namespace galton
