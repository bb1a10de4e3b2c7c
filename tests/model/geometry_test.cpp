// SPDX-License-Identifier: MIT
// Geometry derived from the picture size and the cup count.
#include <gtest/gtest.h>

#include <string>

#include "model/geometry.h"
#include "tests/support/scripted_random.h"

namespace galton {
namespace {

struct GeometryCase {
    int32_t w, h, cups;
    int32_t neckBottom, pegTop, stepX, stepY, cupTop, barBase;
};

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, MatchesTheFormulas) {
    const GeometryCase& c = GetParam();
    BoardState b;
    b.BoardWidth = c.w;
    b.BoardHeight = c.h;
    b.CupCount = c.cups;
    ComputeGeometry(b);
    EXPECT_EQ(NeckBottomFor(c.h), c.neckBottom);
    EXPECT_EQ(b.PegTop, c.pegTop);
    EXPECT_EQ(b.StepX, c.stepX);
    EXPECT_EQ(b.StepY, c.stepY);
    EXPECT_EQ(b.CupTop, c.cupTop);
    EXPECT_EQ(b.BarBase, c.barBase);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedAndEdgeSizes, GeometryTest,
    ::testing::Values(
        // The designed picture area.
        GeometryCase{784, 542, 6, 73, 153, 60, 35, 346, 509},
        GeometryCase{784, 542, 10, 73, 153, 36, 19, 342, 509},
        GeometryCase{784, 542, 5, 73, 153, 72, 44, 347, 509},
        // The least picture area: still a grid the stepping rules serve for 5 and 10 cups.
        GeometryCase{300, 313, 10, 59, 139, 12, 8, 229, 280},
        GeometryCase{300, 313, 5, 59, 139, 24, 18, 229, 280},
        // Far too small: the steps stop at their floor instead of reaching 0 or below.
        GeometryCase{10, 10, 6, 40, 120, 12, 8, 178, -22}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) {
        const GeometryCase& c = info.param;
        return std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::to_string(c.cups) +
               "cups";
    });

TEST(TimerPeriodTest, FollowsTheSpeedTable) {
    const int32_t expected[] = {0, 480, 300, 180, 120, 60, 0};
    for (int32_t speed = 0; speed <= 6; ++speed) {
        EXPECT_EQ(TimerPeriodForSpeed(speed), expected[speed]) << "speed " << speed;
    }
    EXPECT_EQ(TimerPeriodForSpeed(-1), 0);
}

TEST(MaxActiveSlotsTest, IsTwoThirdsOfTheCupsTruncated) {
    const int32_t expected[] = {3, 4, 4, 5, 6, 6};
    for (int32_t cups = 5; cups <= 10; ++cups) {
        EXPECT_EQ(MaxActiveSlots(cups), expected[cups - 5]) << cups << " cups";
    }
    EXPECT_EQ(MaxActiveSlots(1000), kSlotCount);  // never more slots than the pool holds
}

}  // namespace
}  // namespace galton
