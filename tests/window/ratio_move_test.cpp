// SPDX-License-Identifier: MIT
// The resize that a move to a screen of another ratio brings, told from the user's: one table,
// the window system's order of events in each row.
#include <gtest/gtest.h>

#include <QSize>
#include <optional>
#include <ostream>

#include "window/ratio_move.h"

namespace galton::testing {
namespace {

struct RatioResizeCase {
    const char* name;
    RatioResize seen;
    std::optional<RatioMove> move;
    std::optional<QSize> restore;
    bool forgetMove;
};

void PrintTo(const RatioResizeCase& c, std::ostream* out) {
    *out << c.name;
}

class RatioResizeTest : public ::testing::TestWithParam<RatioResizeCase> {};

TEST_P(RatioResizeTest, UndoesOnlyWhatKeptTheDevicePixels) {
    const RatioResizeCase& c = GetParam();
    const RatioDecision decision = DecideRatioResize(c.seen, c.move);
    EXPECT_EQ(decision.restore, c.restore);
    EXPECT_EQ(decision.forgetMove, c.forgetMove);
}

const QSize kBoard(800, 600);

// Ahead of the ratio change (Qt 6.8): `next` already tells the new screen's ratio.
// After it (X11 with Qt 6.4): the change seen before, `move`, and the window's own new ratio.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatioResizeTest,
    ::testing::Values(
        RatioResizeCase{"AheadToScale2", {{400, 300}, kBoard, 1, 2, 1}, {}, kBoard, false},
        RatioResizeCase{"AheadBackToScale1", {{1600, 1200}, kBoard, 2, 1, 2}, {}, kBoard, false},
        // 801 x 601 device pixels are 534 x 400.67 at 1.5: rounded, a pixel off.
        RatioResizeCase{"AheadToScale1.5WithinRounding",
                        {{534, 401}, {801, 601}, 1, 1.5, 1},
                        {},
                        QSize(801, 601),
                        false},
        RatioResizeCase{"AheadButTwoPixelsOff", {{401, 301}, kBoard, 1, 2, 1}, {}, {}, false},
        RatioResizeCase{"SameRatioIsAResize", {{400, 300}, kBoard, 1, 1, 1}, {}, {}, false},
        RatioResizeCase{"UnusableRatioIsLeftToQt", {{40, 30}, kBoard, 1, 20, 1}, {}, {}, false},
        RatioResizeCase{"TheBoardsOwnSize", {kBoard, kBoard, 1, 2, 1}, {}, {}, false},
        RatioResizeCase{"AfterTheChange",
                        {{400, 300}, kBoard, 2, 2, 2},
                        RatioMove{kBoard, 1, 20},
                        kBoard,
                        true},
        RatioResizeCase{"AfterTheChangeTooLate",
                        {{400, 300}, kBoard, 2, 2, 2},
                        RatioMove{kBoard, 1, 1000},
                        {},
                        true},
        RatioResizeCase{"AfterTheChangeTheUsersSize",
                        {{500, 300}, kBoard, 2, 2, 2},
                        RatioMove{kBoard, 1, 20},
                        {},
                        true},
        RatioResizeCase{"AfterTheChangeStillTheSameSize",
                        {kBoard, kBoard, 2, 2, 2},
                        RatioMove{kBoard, 1, 20},
                        {},
                        true},
        // Both at once (Qt 6.8 resizes again after its own resize): the change ahead is answered
        // first and the one seen before waits for the next resize.
        RatioResizeCase{"AheadWhileAChangeWaits",
                        {{400, 300}, kBoard, 1, 2, 1},
                        RatioMove{kBoard, 1, 20},
                        kBoard,
                        false}),
    [](const ::testing::TestParamInfo<RatioResizeCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == '.') {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace galton::testing
