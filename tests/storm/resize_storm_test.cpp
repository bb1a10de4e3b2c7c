// SPDX-License-Identifier: MIT
// A resize storm on a real X server: random sizes, some below the minimum, interleaved with
// Start, Clear and reading the data file at the fastest speed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <random>

#include "drawing/board_pictures.h"
#include "tests/support/test_form.h"
#include "window_fixture.h"

namespace galton {
namespace {

using testing::WaitUntil;

TEST(ResizeStormTest, TwoHundredResizesWithCommandsInBetween) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ofstream(folder.filePath("dann.txt").toStdString()) << "100\n8\n5\n";

    testing::TestForm form;
    form.SetDataFolder(folder.path().toStdString());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.N6Click();
    ASSERT_EQ(form.board().Speed, 5);
    ASSERT_EQ(form.board().CupCount, 8);

    std::mt19937 random(20261218u);
    for (int i = 0; i < 200; ++i) {
        const int w = 100 + static_cast<int>(random() % 1500);
        const int h = 100 + static_cast<int>(random() % 1100);
        form.resize(w, h);
        // The picture area follows the window, never below its minimum.
        EXPECT_TRUE(WaitUntil(
            [&] {
                return form.board().BoardWidth == form.Image1->width() &&
                       form.board().BoardHeight == form.Image1->height();
            },
            2000))
            << "resize " << i;
        EXPECT_GE(form.Image1->width(), 300) << "resize " << i;
        EXPECT_GE(form.Image1->height(), 313) << "resize " << i;
        EXPECT_FALSE(form.Timer1->isActive()) << "a resize ends the run";

        switch (random() % 4) {
            case 0:
                form.N2Click();
                break;
            case 1:
                form.N3Click();
                break;
            case 2:
                form.N6Click();
                break;
            default:
                break;
        }
        QTest::qWait(static_cast<int>(random() % 90));  // ticks at 60 ms come in between
    }

    // The last resize leaves the empty board for the final size, as a fresh window draws it.
    form.resize(640, 480);
    ASSERT_TRUE(WaitUntil([&] { return form.board().BoardWidth == form.Image1->width(); }, 2000));
    QTest::qWait(200);
    EXPECT_FALSE(form.Timer1->isActive());
    const QSize area = form.Image1->size();
    EXPECT_EQ(area.width(), 640);

    BoardState expected;
    expected.CupCount = 8;
    expected.Speed = 5;
    expected.BoardWidth = area.width();
    expected.BoardHeight = area.height();
    expected.Cups.assign(8, 0);
    BoardPictures pictures;
    pictures.Recreate(area.width(), area.height(), form.Image1->devicePixelRatioF());
    DrawBoard(expected, pictures);
    EXPECT_TRUE(form.pictures().FramePicture().Image() == pictures.FramePicture().Image())
        << "not the empty board";
}

}  // namespace
}  // namespace galton

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
