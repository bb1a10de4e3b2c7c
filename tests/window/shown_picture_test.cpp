// SPDX-License-Identifier: MIT
// What the window really shows: after every tick of long runs, the picture area of the window's
// backing store holds the whole frame for the board's state, although only the changed boxes
// are repainted. Run once per device pixel ratio (QT_SCALE_FACTOR, see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "drawing/empty_board.h"
#include "tests/support/whole_frame.h"
#include "window_fixture.h"

namespace galton::testing {
namespace {

class ShownPictureTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Settle();
    }

    // Whether the first two screens have different scales (window.ShownPictureAcrossScreens).
    static bool TwoScales(const QList<QScreen*>& screens) {
        return screens.size() >= 2 &&
               screens[0]->devicePixelRatio() != screens[1]->devicePixelRatio();
    }

    // A run of 60 balls into 8 cups at speed 5, started from the data file.
    void StartRun() {
        WriteDataFile("60\n8\n5\n");
        form->N6Click();
        form->N2Click();
    }

    // Lets the window paint what is pending into its backing store, as it does when the
    // platform asks for the next frame (which the offscreen platform does on a timer).
    void Settle() {
        QCoreApplication::sendPostedEvents();
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(form->windowHandle(), &frame);
    }

    // The window's backing store, what the offscreen screen shows, at device resolution.
    // (Grabbing the screen would crop it to the window's size in logical pixels.)
    QImage Screen() {
        QPaintDevice* device = form->backingStore()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) {
            ADD_FAILURE() << "the backing store is no image";
            return {};
        }
        QImage image = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1.0);
        return image;
    }

    // Compares the picture area of the backing store with the whole frame for the state, the
    // two labels over it left out. False, with a failure, when a pixel differs.
    bool ShowsTheWholeFrame(const std::string& when, bool boardOnly = false) {
        Settle();
        const qreal ratio = form->Image1->devicePixelRatioF();
        Board& board = form->board();
        Picture whole(board.BoardWidth, board.BoardHeight, ratio);
        if (boardOnly) {
            // Right after the board is drawn: the board and its counter, nothing else yet.
            form->pictures().EmptyBoard().Restore(whole.Target());
            DrawCounter(board, whole);
        } else {
            DrawWholeFrame(board, form->pictures(), whole);
        }
        QImage expected = whole.Image().copy();
        expected.setDevicePixelRatio(1.0);
        const QPoint origin = form->Image1->mapTo(form.get(), QPoint(0, 0));
        const QImage screen = Screen();
        // Where a ratio puts the area's edge between two device pixels, its last row or
        // column may lie past the window's: only what the window has is compared.
        const QRect area =
            QRect(qRound(origin.x() * ratio), qRound(origin.y() * ratio),
                  qRound(form->Image1->width() * ratio), qRound(form->Image1->height() * ratio)) &
            screen.rect();
        QImage shown = screen.copy(area);
        shown.setDevicePixelRatio(1.0);
        const QSize common = shown.size().boundedTo(expected.size());
        shown = shown.copy(QRect(QPoint(0, 0), common));
        expected = expected.copy(QRect(QPoint(0, 0), common));
        for (const LinkLabel* label : {form->Label2, form->Label3}) {
            const QRect g = label->geometry();
            const QRect box(qFloor(g.x() * ratio) - 2, qFloor(g.y() * ratio) - 2,
                            qCeil(g.width() * ratio) + 4, qCeil(g.height() * ratio) + 4);
            for (QImage* image : {&shown, &expected}) {
                for (int y = std::max(box.top(), 0);
                     y <= std::min(box.bottom(), common.height() - 1); ++y) {
                    for (int x = std::max(box.left(), 0);
                         x <= std::min(box.right(), common.width() - 1); ++x) {
                        image->setPixel(x, y, 0);
                    }
                }
            }
        }
        if (shown == expected) {
            return true;
        }
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < common.height(); ++y) {
            for (int x = 0; x < common.width(); ++x) {
                if (shown.pixel(x, y) != expected.pixel(x, y)) {
                    if (differing++ == 0) {
                        first = QPoint(x, y);
                    }
                }
            }
        }
        ADD_FAILURE() << "shown picture differs from the whole frame at " << when << ": "
                      << differing << " device pixels, the first at (" << first.x() << ", "
                      << first.y() << "); ratio " << ratio << ", " << board.BoardWidth << "x"
                      << board.BoardHeight << ", " << board.CupCount << " cups";
        return false;
    }

    bool ShowsTheBoard(const std::string& when) { return ShowsTheWholeFrame(when, true); }

    // Ticks as the timer would, checking after each; false at the first difference.
    bool Ticks(int32_t count) {
        for (int32_t i = 0; i < count && form->Timer1->isActive(); ++i) {
            form->Timer1Timer();
            if (!ShowsTheWholeFrame("tick " + std::to_string(form->board().Tick))) {
                return false;
            }
        }
        return true;
    }

    void ResizePictureArea(int w, int h) {
        form->resize(w, h + form->MainMenu1->height());
        Settle();
    }
};

TEST_F(ShownPictureTest, EveryTickShowsTheWholeFrame) {
    ASSERT_TRUE(ShowsTheBoard("start-up"));
    WriteDataFile("30\n10\n5\n");
    form->N6Click();
    ASSERT_TRUE(ShowsTheBoard("reading the data file"));
    form->N2Click();
    ASSERT_TRUE(Ticks(70));
    form->N2Click();  // again mid-run
    ASSERT_TRUE(ShowsTheBoard("Start during a run"));
    ASSERT_TRUE(Ticks(50));
    form->N3Click();
    ASSERT_TRUE(ShowsTheBoard("Clear"));

    WriteDataFile("25\n5\n5\n");
    form->N6Click();
    form->N2Click();
    ASSERT_TRUE(Ticks(60));
    ResizePictureArea(640, 480);  // a resize ends the run
    ASSERT_TRUE(ShowsTheBoard("resize"));
    form->N2Click();
    ASSERT_TRUE(Ticks(100000));
    EXPECT_FALSE(form->Timer1->isActive()) << "the run should have ended";

    ResizePictureArea(900, 700);
    WriteDataFile("40\n8\n5\n");
    form->N6Click();
    form->N2Click();
    ASSERT_TRUE(Ticks(40));
    // Bars far taller than the cups cover the balls that fly over them.
    for (int i = 0; i < 30 && form->Timer1->isActive(); ++i) {
        form->board().Cups[3] = 400 + 9 * i;
        form->board().Cups[4] = 600 - 11 * i;
        ASSERT_TRUE(Ticks(1));
    }
}

// The window dragged from one screen to another of another scale during a run: the pictures are
// made again at the new ratio, and the run goes on where it was. Needs two screens of different
// scales (window.ShownPictureAcrossScreens).
TEST_F(ShownPictureTest, AScreenChangeRedrawsAtTheNewRatioAndTheRunGoesOn) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!TwoScales(screens)) {
        GTEST_SKIP() << "needs two screens of different scales";
    }
    StartRun();
    ASSERT_TRUE(Ticks(30));
    const QSize area = form->Image1->size();
    for (QScreen* screen : {screens[1], screens[0], screens[1]}) {
        const int32_t tick = form->board().Tick;
        const std::vector<int32_t> cups = form->board().Cups;
        const int32_t left = form->board().BallsLeft;
        form->windowHandle()->setScreen(screen);
        ASSERT_EQ(form->devicePixelRatioF(), screen->devicePixelRatio());
        ASSERT_TRUE(ShowsTheWholeFrame("the move to " + screen->name().toStdString()));
        EXPECT_EQ(form->pictures().FramePicture().Image().devicePixelRatio(),
                  screen->devicePixelRatio());
        // The same run, not a new board: nothing about the state changed.
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(form->board().Tick, tick);
        EXPECT_EQ(form->board().Cups, cups);
        EXPECT_EQ(form->board().BallsLeft, left);
        EXPECT_EQ(form->Image1->size(), area);
        ASSERT_TRUE(Ticks(40));
    }
    RunToStop();
    // A finished run keeps its counts through a move as well.
    form->windowHandle()->setScreen(screens[0]);
    ASSERT_TRUE(ShowsTheWholeFrame("the move after the run"));
}

// On X11 the window keeps its device pixels when it moves to a screen of another scale, so its
// logical size changes with the screen: that resize is undone and the run goes on. A resize of
// the user's own afterwards still ends the run.
TEST_F(ShownPictureTest, AScreenChangeThatKeepsTheDevicePixelsKeepsTheLogicalSize) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!TwoScales(screens)) {
        GTEST_SKIP() << "needs two screens of different scales";
    }
    // Large enough that half of it is above the least size.
    ResizePictureArea(900, 700);
    StartRun();
    ASSERT_TRUE(Ticks(30));
    const QSize window = form->size();
    const qreal from = form->devicePixelRatioF();
    form->windowHandle()->setScreen(screens[1]);
    const qreal to = form->devicePixelRatioF();
    // What the X server reports next: the same device size, so a smaller logical one. (Qt 6.8
    // makes such a resize itself within setScreen, ahead of the ratio change; this one then
    // comes once more, after the window was given its size back.)
    form->resize(qRound(window.width() * from / to), qRound(window.height() * from / to));
    ASSERT_TRUE(WaitUntil([&] { return form->size() == window; }, 5000))
        << "the window stays " << form->width() << "x" << form->height();
    EXPECT_TRUE(form->Timer1->isActive());
    ASSERT_TRUE(ShowsTheWholeFrame("the move that kept the device pixels"));
    ASSERT_TRUE(Ticks(20));

    ResizePictureArea(640, 480);
    EXPECT_EQ(form->Image1->size(), QSize(640, 480));
    EXPECT_FALSE(form->Timer1->isActive()) << "a resize of the user's own ends the run";
}

// Where the window keeps its logical size through a ratio change (here a hidden window moved to
// the other screen), no resize comes with the change; a resize that keeps the device pixels a
// good while later is the user's own, and ends the run.
TEST_F(ShownPictureTest, AResizeLongAfterAScreenChangeIsTheUsers) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!TwoScales(screens)) {
        GTEST_SKIP() << "needs two screens of different scales";
    }
    ResizePictureArea(900, 700);
    StartRun();
    ASSERT_TRUE(Ticks(10));
    const QSize window = form->size();
    const qreal from = form->devicePixelRatioF();
    form->hide();
    form->windowHandle()->setScreen(screens[1]);
    form->move(screens[1]->geometry().topLeft() + QPoint(100, 100));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const qreal to = form->devicePixelRatioF();
    ASSERT_EQ(to, screens[1]->devicePixelRatio());
    ASSERT_EQ(form->size(), window);
    EXPECT_TRUE(form->Timer1->isActive()) << "the move ended the run";
    QTest::qWait(1500);
    const QSize users(qRound(window.width() * from / to), qRound(window.height() * from / to));
    form->resize(users);
    QTest::qWait(200);
    Settle();
    EXPECT_EQ(form->size(), users);
    EXPECT_EQ(form->board().BoardWidth, form->Image1->width());
    EXPECT_EQ(form->board().BoardHeight, form->Image1->height());
    EXPECT_FALSE(form->Timer1->isActive()) << "the user's resize ends the run";
    ASSERT_TRUE(ShowsTheBoard("the user's resize"));
}

}  // namespace
}  // namespace galton::testing
