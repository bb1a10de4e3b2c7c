// SPDX-License-Identifier: MIT
// The first window on a screen too small for its designed size: it fits the screen, and the
// picture area, smaller but never below its minimum, shows the board made for it.
#include <QScreen>
#include <QTest>

#include "window_fixture.h"

namespace galton::testing {
namespace {

using SmallScreenTest = WindowTest;

TEST_F(SmallScreenTest, TheFirstWindowFitsTheScreen) {
    const QRect available = form->screen()->availableGeometry();
    const int menuHeight = form->MainMenu1->sizeHint().height();
    ASSERT_FALSE(available.contains(QRect(196, 118, 784, 542 + menuHeight)))
        << "the screen holds the designed window: nothing to fit";

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(50);

    const QRect frame = form->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on " << available.width() << "x" << available.height();
    const QSize area = form->Image1->size();
    EXPECT_GE(area.width(), kMinBoardWidth);
    EXPECT_GE(area.height(), kMinBoardHeight);
    EXPECT_LE(area.width(), 784);
    EXPECT_LE(area.height(), 542);
    const Board& b = form->board();
    EXPECT_EQ(QSize(b.BoardWidth, b.BoardHeight), area);
    // The empty board for that size: seven cup walls across the shown picture, which holds
    // device pixels.
    const QImage& shown = form->pictures().FramePicture().Image();
    const qreal scale = shown.devicePixelRatio();
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), area);
    EXPECT_EQ(GreyRunsInRow(shown, static_cast<int>((b.CupTop + b.BoardHeight - 30) / 2 * scale)),
              7);
    EXPECT_EQ(b.BallsLeft, 100);
}

}  // namespace
}  // namespace galton::testing
