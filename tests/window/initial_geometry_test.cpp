// SPDX-License-Identifier: MIT
// The first window's geometry: the designed layout wherever it fits, a smaller picture area and a
// place inside the screen where it does not.
#include <gtest/gtest.h>

#include <ostream>

#include "model/geometry.h"
#include "window/initial_geometry.h"

namespace galton {

void PrintTo(const InitialGeometry& g, std::ostream* os) {
    *os << g.picture.width() << "x" << g.picture.height() << " at (" << g.position.x() << ","
        << g.position.y() << ")";
}

namespace {

struct FitCase {
    const char* name;
    QRect available;
    InitialGeometry expected;
};

TEST(InitialGeometryTest, FitsTheAvailableGeometry) {
    // A 19-pixel menu bar; a frame of 4 pixels with a 24-pixel title bar on top (what the window
    // expects of the window manager with the Fusion style).
    constexpr int kMenu = 19;
    const QMargins frame(4, 28, 4, 4);
    const QSize designed(784, 542);
    const QPoint at(196, 118);
    const FitCase cases[] = {
        // Scale 1 on 1024 x 768 or more: as designed, panels or not.
        {"1024x768", {0, 0, 1024, 768}, {designed, at}},
        {"1024x768, panel below", {0, 0, 1024, 720}, {designed, at}},
        {"1024x768, panel above", {0, 32, 1024, 736}, {designed, at}},
        {"1280x1024", {0, 0, 1280, 1024}, {designed, at}},
        {"1920x1080", {0, 0, 1920, 1080}, {designed, at}},
        // Room for the picture but not at the designed place: moved, not shrunk.
        {"800x600", {0, 0, 800, 600}, {designed, {800 - 792, 600 - 593}}},
        // 1920 x 1080 at scale 2 (960 x 540 in the window's pixels): a shorter picture area.
        {"scale 2", {0, 0, 960, 540}, {{784, 540 - 51}, {960 - 792, 0}}},
        // At scale 3 and 4 (640 x 360, 480 x 270) not even the minimum height fits: the
        // minimum, with the window's top-left corner on the screen.
        {"scale 3", {0, 0, 640, 360}, {{632, kMinBoardHeight}, {0, 0}}},
        {"scale 4", {0, 0, 480, 270}, {{472, kMinBoardHeight}, {0, 0}}},
        {"tiny", {0, 0, 200, 200}, {{kMinBoardWidth, kMinBoardHeight}, {0, 0}}},
        // A screen away from the origin: the window moves onto it.
        {"second screen", {1920, 0, 1280, 1024}, {designed, {1920, 118}}},
        {"second screen, small", {1920, 100, 640, 480}, {{632, 480 - 51}, {1920, 100}}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InitialGeometry g = FitInitialGeometry(designed, {kMinBoardWidth, kMinBoardHeight},
                                                     at, kMenu, frame, c.available);
        EXPECT_EQ(g, c.expected);
        // Inside the screen wherever the minimum allows it.
        const QRect window(g.position, QSize(g.picture.width() + 8, g.picture.height() + 51));
        if (c.available.width() >= kMinBoardWidth + 8 &&
            c.available.height() >= kMinBoardHeight + 51) {
            EXPECT_TRUE(c.available.contains(window)) << "the window leaves the screen";
        }
    }
}

// The frame a window manager really gave, corrected onto the screen: openbox's 1, 20, 1, 5
// around a window placed lower than asked on 1024 x 600, as seen under load.
TEST(InitialGeometryTest, APlacedFrameOffTheScreenMovesOnAndShrinksOnlyWhenLarger) {
    const QSize least(302, 313 + 19 + 25);
    const struct {
        const char* name;
        QRect frame, available, expected;
    } cases[] = {
        {"on the screen", {196, 8, 786, 585}, {0, 0, 1024, 600}, {196, 8, 786, 585}},
        {"placed too low", {197, 28, 786, 585}, {0, 0, 1024, 600}, {197, 15, 786, 585}},
        {"past the right", {300, 8, 786, 585}, {0, 0, 1024, 600}, {238, 8, 786, 585}},
        {"above a top panel", {196, 10, 786, 585}, {0, 24, 1024, 576}, {196, 24, 786, 576}},
        {"taller than the screen", {0, 0, 786, 700}, {0, 0, 800, 600}, {0, 0, 786, 600}},
        {"the least does not fit", {50, 50, 400, 400}, {0, 0, 280, 300}, {0, 0, 302, 357}},
        {"second screen", {1900, 8, 786, 585}, {1920, 0, 1280, 1024}, {1920, 8, 786, 585}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitPlacedFrame(c.frame, c.available, least), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace galton
