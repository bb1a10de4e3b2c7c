// SPDX-License-Identifier: MIT
// Resizing: a new board for the new size, the run ended; minimising keeps the run; the minimum.
#include <QTest>

#include "window_fixture.h"

namespace galton::testing {
namespace {

// Shows the window, resizes or minimises it, and compares the picture area, the board's state and
// the run timer afterwards. Two of the tests first start a run from a data file and wait for some
// ticks, so that there is progress to lose or keep. Waiting goes through the event loop, since
// both the ticks and the new layout arrive there.
class WindowResizeTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Resizes the window and waits until the picture area has followed.
    void ResizeWindow(QSize size) {
        // Taken before the resize, as the wait ends at the first size that differs from it. A
        // timeout is not reported here, so callers check the size themselves.
        const QSize before = form->Image1->size();
        form->resize(size);
        WaitUntil([&] { return form->Image1->size() != before; }, 2000);
    }
};

TEST_F(WindowResizeTest, ResizingDuringARunStopsItAndDrawsTheNewBoard) {
    // Balls, cups and speed, in that order.
    WriteDataFile("60\n8\n5\n");
    form->N6Click();
    form->N2Click();
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= 3; }));

    ResizeWindow(QSize(1000, 700));
    const QSize area = form->Image1->size();
    ASSERT_NE(area, QSize(784, 542));
    const Board& b = form->board();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(b.BoardWidth, area.width());
    EXPECT_EQ(b.BoardHeight, area.height());
    // All 60 are back although at least three ticks had run: the settings outlive the resize, the
    // progress does not.
    EXPECT_EQ(b.BallsLeft, 60);
    EXPECT_EQ(b.BallsTotal, 60);
    EXPECT_EQ(b.CupCount, 8);
    EXPECT_EQ(b.Speed, 5);

    const QImage shown = form->Image1->grab().toImage();
    EXPECT_EQ(form->pictures().FramePicture().Image().size(), area);
    EXPECT_EQ(shown.size(), area);
    EXPECT_FALSE(HasColour(shown, Colour(kRed)));
    // Eight cups stand between nine walls.
    EXPECT_EQ(CupWallsShown(*form), 9);
    // The bottom right corner is board, not left-over window.
    EXPECT_EQ(PixelAt(shown, area.width() - 2, area.height() - 2), Colour(kYellow));

    // A copy, because b refers to the live board.
    const int32_t tick = b.Tick;
    QTest::qWait(300);
    EXPECT_EQ(b.Tick, tick);
}

TEST_F(WindowResizeTest, MinimisingKeepsTheRunGoing) {
    WriteDataFile("100\n6\n5\n");
    form->N6Click();
    form->N2Click();
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= 2; }));
    form->showMinimized();
    // Read once minimised, so that only later ticks count.
    const int32_t tick = form->board().Tick;
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= tick + 3; }));
    form->showNormal();
    ASSERT_TRUE(WaitUntil([&] { return form->board().Tick >= tick + 6; }));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Image1->size(), QSize(784, 542));
}

TEST_F(WindowResizeTest, ThePictureAreaNeverGetsSmallerThanTheMinimum) {
    const QSize requests[] = {{1, 1}, {200, 900}, {900, 200}};
    for (const QSize& request : requests) {
        SCOPED_TRACE(request.width() * 10000 + request.height());
        // Each request starts from the same size, not from the last one's result.
        form->resize(QSize(800, 600));
        QTest::qWait(20);
        ResizeWindow(request);
        const QSize area = form->Image1->size();
        EXPECT_GE(area.width(), kMinBoardWidth);
        EXPECT_GE(area.height(), kMinBoardHeight);
        EXPECT_EQ(form->board().BoardWidth, area.width());
        EXPECT_EQ(form->board().BoardHeight, area.height());
        // The bounds above would also pass if the request were ignored; this demands the exact
        // minimum.
        if (request.width() < kMinBoardWidth) {
            EXPECT_EQ(area.width(), kMinBoardWidth);
        }
        if (request.height() < kMinBoardHeight) {
            EXPECT_EQ(area.height(), kMinBoardHeight);
        }
    }
}

}  // namespace
}  // namespace galton::testing
