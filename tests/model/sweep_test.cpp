// SPDX-License-Identifier: MIT
// Every picture size the window allows: each ball stays in the move windows and lands under its
// column.
#include <gtest/gtest.h>

#include "tests/support/scripted_random.h"

namespace galton {
namespace {

// Drops balls one at a time through slot 0 and checks every step and every arrival.
// Returns a description of the first fault, or an empty string.
template <class Random>
std::string CheckBalls(BasicBoard<Random>& b, int32_t balls) {
    b.BallsLeft = balls;
    TShar& s = b.Shars[0];
    for (int32_t ball = 0; ball < balls; ++ball) {
        b.OneStepShar(s);  // enters
        for (int32_t step = 0; s.X != 0; ++step) {
            if (step > 200) {
                return "ball never arrives";
            }
            const TShar before = s;
            if (b.DefineHod(before).Hod == kHodNone) {
                return "position in no move window at X " + std::to_string(before.X) + ", Y " +
                       std::to_string(before.Y);
            }
            const std::vector<int32_t> cupsBefore = b.Cups;
            b.OneStepShar(s);
            if (s.X == 0) {
                // The ball fell straight from its last column: the cup under it must count it.
                const int32_t column = (before.X - 21) / b.StepX;
                if (column % 2 != 1) {
                    return "arrived between two cups, column " + std::to_string(column);
                }
                const auto cup = static_cast<size_t>((column - 1) / 2);
                if (b.Cups[cup] != cupsBefore[cup] + 1) {
                    return "counted outside the cup under column " + std::to_string(column);
                }
            }
        }
    }
    return {};
}

TEST(SweepTest, AllowedSizesKeepEveryBallOnTheGrid) {
    const int32_t widths[] = {300,  301,  311,  333,  419,  555, 784,
                              1001, 1280, 1920, 2561, 3333, 4000};
    const int32_t heights[] = {313, 314, 329, 350, 401, 542, 700, 1080, 1601, 2160, 3000};
    for (int32_t w : widths) {
        for (int32_t h : heights) {
            for (int32_t cups = 5; cups <= 10; ++cups) {
                const std::string where =
                    std::to_string(w) + "x" + std::to_string(h) + ", " + std::to_string(cups);
                for (int32_t draw : {testing::kRight, testing::kLeft}) {
                    auto b = testing::MakeBoard(w, h, cups, {draw});
                    ASSERT_EQ(CheckBalls(b, 1), "") << where << " cups, one way";
                }
                BasicBoard<ClockSeededRandom> b{
                    ClockSeededRandom(static_cast<uint32_t>(w * h + cups))};
                b.CupCount = cups;
                b.Resize(w, h);
                ASSERT_EQ(CheckBalls(b, 20), "") << where << " cups, random";
            }
        }
    }
}

}  // namespace
}  // namespace galton
