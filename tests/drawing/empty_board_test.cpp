// SPDX-License-Identifier: MIT
// The empty board and the funnel counter on a 784 x 542 picture.
#include <gtest/gtest.h>

#include "drawing/board_pictures.h"
#include "tests/support/pixels.h"
#include "tests/support/scripted_random.h"
#include "tests/support/whole_frame.h"

namespace galton {
namespace {

using testing::Colour;
using testing::PixelAt;

// Draws boards into pictures and checks them by single pixels, by the number of separate black
// regions and by the box that holds the counter. Expected colours are given as points in pairs,
// the last pixel inside a shape and the first one outside it, so an edge that moves by one pixel
// fails. The board's geometry and the pictures must have the same size, so a test that changes one
// sets up the other before it draws.
struct Point {
    int32_t x, y;
    galton::Rgb colour;
};

// Each test gets a new fixture, and with it new pictures, so its first DrawBoard starts with the
// thin pen. Tests that expect thin outlines depend on this.
class BoardPictureTest : public ::testing::Test {
  protected:
    BoardPictureTest() : board(galton::testing::MakeBoard(784, 542, 6)) {
        pictures.Recreate(784, 542);
    }

    // Points are pixels of the image itself, so a picture at ratio 2 needs doubled coordinates.
    void ExpectPoints(const QImage& img, std::initializer_list<Point> points) {
        for (const Point& p : points) {
            EXPECT_EQ(testing::Name(PixelAt(img, p.x, p.y)), testing::Name(Colour(p.colour)))
                << "at (" << p.x << ", " << p.y << ")";
        }
    }

    // The counter's box in the bowl holds exactly a plain TextOut of the number, yellow on grey,
    // centred, with its top at 542 / 30 = 18.
    void ExpectCounter(const QImage& img, int32_t value) {
        const QString text = QString::number(value);
        // This small picture only measures the text; its font size must be the counter's, or the
        // centring is off. A number 21 pixels wide would start at (784 - 21) / 2 = 381, the half
        // pixel being dropped.
        Picture probe(10, 10);
        probe.SetFontSize(12);
        const int32_t x = (784 - probe.TextWidth(text)) / 2;
        const QImage expected = testing::TextAlone(784, 542, x, 18, text, kYellow, kGrey, kGrey);
        // The box spans x 340 to 443 and y 10 to 40, wholly inside the grey of the bowl, so
        // neither the outline nor the yellow around it disturbs the comparison.
        EXPECT_TRUE(testing::SameIn(img, expected, QRect(340, 10, 104, 31))) << "counter " << value;
    }

    galton::testing::ScriptedBoard board;
    BoardPictures pictures;
};

// Right and bottom edges are exclusive: the neck's last grey column is 411 and its last row 72.
// The floor's 5 pixel pen is centred on y = 512 and covers 510 to 514, and its round ends reach 2
// pixels past 30 and 750.
TEST_F(BoardPictureTest, FirstBoardHasTheDesignedBoxesWithThinOutlines) {
    DrawBoard(board, pictures);
    const QImage& img = pictures.FramePicture().Image();
    ExpectPoints(img, {
                          // Neck (372, 5)-(412, 73).
                          {372, 60, kGrey},
                          {411, 60, kGrey},
                          {371, 60, kYellow},
                          {412, 60, kYellow},
                          {392, 72, kGrey},
                          {392, 73, kYellow},
                          // Bowl (261, -45)-(522, 45): its lower half.
                          {261, 0, kGrey},
                          {260, 0, kYellow},
                          {521, 0, kGrey},
                          {522, 0, kYellow},
                          {338, 40, kGrey},
                          {330, 40, kYellow},
                          {338, 44, kYellow},
                          // First peg (362, 153)-(422, 188), straight edge on y = 170.
                          {392, 153, kBlack},
                          {392, 152, kYellow},
                          {362, 170, kBlack},
                          {421, 170, kBlack},
                          {361, 170, kYellow},
                          {422, 170, kYellow},
                          {392, 170, kBlack},
                          {392, 171, kYellow},
                          // Floor from (750, 512) to (30, 512), 5 pixels thick, round ends.
                          {400, 510, kGrey},
                          {400, 514, kGrey},
                          {400, 509, kYellow},
                          {400, 515, kYellow},
                          {752, 512, kGrey},
                          {753, 512, kYellow},
                          {28, 512, kGrey},
                          {27, 512, kYellow},
                      });
    // Walls at x = 30, 150, ..., 750 from y = 346 to 512.
    for (int32_t x = 30; x <= 750; x += 120) {
        SCOPED_TRACE(x);
        // The pen covers x - 2 to x + 2, for the second wall 148 to 152. The round end adds two
        // rows above 346, so 344 is still grey and 343 is not.
        ExpectPoints(img, {{x - 2, 400, kGrey},
                           {x + 2, 400, kGrey},
                           {x - 3, 400, kYellow},
                           {x + 3, 400, kYellow},
                           {x, 346, kGrey},
                           {x, 344, kGrey},
                           {x, 343, kYellow}});
    }
    // Six cups have five rows of pegs, 1 + 2 + 3 + 4 + 5 = 15. Pegs that touched would merge and
    // lower the count.
    EXPECT_EQ(testing::CountRegions(img, Colour(kBlack)), 15);
    ExpectCounter(img, 100);
}

TEST_F(BoardPictureTest, HasOnePegRowFewerThanCups) {
    // With n cups there are n - 1 rows and n * (n - 1) / 2 pegs: 10 cups give 9 * 10 / 2 = 45.
    const std::pair<int32_t, int32_t> cases[] = {{5, 10}, {6, 15}, {10, 45}};
    for (const auto& [cups, pegs] : cases) {
        board.CupCount = cups;
        board.Resize(784, 542);
        pictures.Recreate(784, 542);
        DrawBoard(board, pictures);
        EXPECT_EQ(testing::CountRegions(pictures.FramePicture().Image(), Colour(kBlack)), pegs)
            << cups << " cups";
        // StepX is half a cup's width. The cups share the 720 pixels between the outer walls, so 5
        // cups are 144 wide and the step is 72.
        EXPECT_EQ(board.StepX, cups == 10 ? 36 : (cups == 5 ? 72 : 60));  // geometry recomputed
    }
}

// The wall pen stays on BoardPicture: every later board outlines funnel and pegs 5 pixels wide,
// until a resize makes a new picture.
TEST_F(BoardPictureTest, LaterBoardsOnTheSamePictureHaveBolderOutlines) {
    // These points lie just outside the thin outlines. A 5 pixel pen reaches two pixels further
    // out, so the neck's left edge at 372 also covers 371 and 370.
    const std::initializer_list<Point> thin = {{371, 60, kYellow},  {370, 60, kYellow},
                                               {392, 171, kYellow}, {392, 172, kYellow},
                                               {392, 151, kYellow}, {392, 73, kYellow}};
    const std::initializer_list<Point> bold = {{371, 60, kGrey},   {370, 60, kGrey},
                                               {392, 171, kBlack}, {392, 172, kBlack},
                                               {392, 151, kBlack}, {392, 74, kGrey}};
    DrawBoard(board, pictures);
    ExpectPoints(pictures.FramePicture().Image(), thin);
    DrawBoard(board, pictures);
    ExpectPoints(pictures.FramePicture().Image(), bold);
    // The board without the counter must carry the bold outlines too, not just the shown picture.
    ExpectPoints(testing::EmptyBoardImage(pictures), bold);
    // A third drawing shows that the outlines stay as they are after the second one.
    DrawBoard(board, pictures);
    ExpectPoints(pictures.FramePicture().Image(), bold);
    pictures.Recreate(784, 542);
    DrawBoard(board, pictures);
    ExpectPoints(pictures.FramePicture().Image(), thin);
}

TEST_F(BoardPictureTest, CounterIsOnlyOnTheShownPicture) {
    DrawBoard(board, pictures);
    // The bowl is grey here, so any yellow in this box could only be digits.
    EXPECT_TRUE(testing::BoundsOf(testing::EmptyBoardImage(pictures), Colour(kYellow),
                                  QRect(340, 10, 104, 31))
                    .isNull());
    EXPECT_FALSE(testing::SameIn(testing::EmptyBoardImage(pictures),
                                 pictures.FramePicture().Image(), QRect(340, 10, 104, 31)));
    // From y = 45, where the bowl ends, down to the last row (45 + 497 = 542) both pictures must
    // be equal.
    EXPECT_TRUE(testing::SameIn(testing::EmptyBoardImage(pictures), pictures.FramePicture().Image(),
                                QRect(0, 45, 784, 497)));
}

TEST_F(BoardPictureTest, CounterShowsTheTotalAfterClearAndOneLessPerBallEntered) {
    // The total is changed before ClearBoard, which has to bring the counter to the new value
    // without a run.
    board.BallsTotal = 250;
    board.ClearBoard();
    DrawBoard(board, pictures);
    ExpectCounter(pictures.FramePicture().Image(), 250);

    board.Start();
    // Slot 0 takes a ball at tick 1, slot 1 at tick 6, slot 2 at tick 10.
    const std::pair<int32_t, int32_t> ticks[] = {{1, 249}, {5, 249}, {6, 248}, {10, 247}};
    // Carries on from one pair to the next, so the ticks add up: after the check at tick 1 only
    // four more are run to reach tick 5. Each tick is drawn, so every new number is painted over
    // the one before it.
    int32_t done = 0;
    for (const auto& [tick, shown] : ticks) {
        for (; done < tick; ++done) {
            board.RunTick();
            DrawFrame(board, pictures);
        }
        SCOPED_TRACE(tick);
        ExpectCounter(pictures.FramePicture().Image(), shown);
    }
}

TEST_F(BoardPictureTest, RatioTwoDrawsTheSameBoardAtDeviceResolution) {
    pictures.Recreate(784, 542, 2.0);
    DrawBoard(board, pictures);
    const QImage& img = pictures.FramePicture().Image();
    EXPECT_EQ(img.size(), QSize(1568, 1084));
    EXPECT_EQ(img.devicePixelRatio(), 2.0);
    // A logical pixel n covers device pixels 2n and 2n + 1. The neck's last column 411 thus ends
    // at 823, and the peg's straight edge on row 170 ends at 341, with 342 yellow again.
    ExpectPoints(img, {{2 * 372, 120, kGrey},
                       {2 * 372 - 1, 120, kYellow},
                       {2 * 412 - 1, 120, kGrey},
                       {2 * 412, 120, kYellow},
                       {784, 2 * 170 + 1, kBlack},
                       {784, 2 * 171, kYellow},
                       {2 * 28, 800, kGrey},
                       {2 * 28 - 1, 800, kYellow},
                       {2 * 33 - 1, 800, kGrey},
                       {2 * 33, 800, kYellow}});
    EXPECT_EQ(testing::CountRegions(img, Colour(kBlack)), 15);
    // The counter's box in device pixels: x and width are doubled from 340 and 104, and the top is
    // twice 18. Only the presence of digits is checked here, not their shape.
    EXPECT_FALSE(testing::BoundsOf(img, Colour(kYellow), QRect(680, 36, 208, 34)).isNull());
}

}  // namespace
}  // namespace galton
