// SPDX-License-Identifier: MIT
// Animation frames: balls, bars and cup counts over the board, and what the window is shown.
#include <gtest/gtest.h>

#include <string>

#include "drawing/board_pictures.h"
#include "drawing/empty_board.h"
#include "tests/support/pixels.h"
#include "tests/support/scripted_random.h"

namespace galton {
namespace {

using testing::Colour;
using testing::PixelAt;

// Tests built on this fixture set cup counts or ball slots by hand, call DrawFrame once and read
// the pixels of FramePicture, either point by point or against a picture holding a single number.
// The constructor draws the board beforehand, so a frame has something to lie over.
// FrameIdentityTest goes another way: it steps a scripted run and compares each frame with one
// PlainFrames builds from the same BoardState. Both drawings must follow the same tick, or they
// would show different states.
class FrameTest : public ::testing::Test {
  protected:
    FrameTest() : board(galton::testing::MakeBoard(784, 542, 6)) {
        pictures.Recreate(784, 542);
        DrawBoard(board, pictures);
        DrawBoard(board, pictures);  // BoardPicture now carries the 5-pixel pen
        // No run is started here, so the slot count is set by hand: slots 0 to 3 can show a ball,
        // and a slot whose X is 0 shows none.
        board.ActiveSlots = 4;
    }

    // BoundsOf gives a null rectangle when no pixel in the area has the colour, so one red pixel
    // is enough for true.
    bool RedIn(const QRect& area) {
        return !testing::BoundsOf(pictures.FramePicture().Image(), Colour(kRed), area).isNull();
    }

    galton::testing::ScriptedBoard board;
    BoardPictures pictures;
};

TEST_F(FrameTest, BarAndCountOfACup) {
    board.Cups = {0, 0, 3, 0, 0, 0};
    // A wrong value on purpose: DrawFrame has to work out the base from the board height, 542 - 33
    // = 509, and store it.
    board.BarBase = 0;
    DrawFrame(board, pictures);
    EXPECT_EQ(board.BarBase, 509);
    const QImage& img = pictures.FramePicture().Image();
    // Bar box (274, 506)-(386, 509).
    EXPECT_EQ(PixelAt(img, 274, 506), Colour(kRed));
    // Right and lower edges are excluded. For cup 2 with StepX 60 the right edge is 2 * 3 * 60 +
    // 26 = 386, so column 385 and row 508 are the last red ones.
    EXPECT_EQ(PixelAt(img, 385, 508), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 273, 507), Colour(kYellow));
    EXPECT_EQ(PixelAt(img, 386, 507), Colour(kYellow));
    EXPECT_EQ(PixelAt(img, 300, 505), Colour(kYellow));
    EXPECT_EQ(PixelAt(img, 300, 509), Colour(kYellow));
    // "3", red on yellow, with the top-left of its box at (330, 516).
    const QImage alone = testing::TextAlone(784, 542, 330, 516, "3", kRed, kYellow, kYellow);
    EXPECT_TRUE(testing::SameIn(img, alone, QRect(272, 516, 116, 26)));
    // Compares the digit's first inked column by number, so a sideways shift is reported as two
    // columns and not just as unequal pixels.
    EXPECT_EQ(testing::BoundsOf(img, Colour(kRed), QRect(272, 516, 116, 26)).left(),
              testing::BoundsOf(alone, Colour(kRed), QRect(272, 516, 116, 26)).left());
}

TEST_F(FrameTest, EmptyCupShowsZeroAndNoBar) {
    board.Cups = {0, 0, 0, 0, 0, 0};
    DrawFrame(board, pictures);
    // The area covers rows 346 to 508, which ends just above the bar base at 509.
    EXPECT_FALSE(RedIn(QRect(33, 346, 115, 163)));  // inside cup 0, above the floor
    const QImage alone = testing::TextAlone(784, 542, 90, 516, "0", kRed, kYellow, kYellow);
    EXPECT_TRUE(testing::SameIn(pictures.FramePicture().Image(), alone, QRect(31, 516, 118, 26)));
    // Makes sure a digit is there at all; the comparison above would also hold if both pictures
    // were blank.
    EXPECT_TRUE(RedIn(QRect(90, 516, 20, 17)));
}

TEST_F(FrameTest, BarTallerThanThePictureRunsOffItsTop) {
    // With the base at 509 the bar's top is 509 - 600 = -91, so the bar must be cut at row 0 and
    // still keep its lower edge.
    board.Cups = {600, 0, 0, 0, 0, 0};
    DrawFrame(board, pictures);
    EXPECT_EQ(PixelAt(pictures.FramePicture().Image(), 60, 0), Colour(kRed));
    EXPECT_EQ(PixelAt(pictures.FramePicture().Image(), 60, 508), Colour(kRed));
    EXPECT_EQ(PixelAt(pictures.FramePicture().Image(), 60, 509), Colour(kYellow));
}

struct SlotCase {
    int32_t slot, activeSlots, x;
    bool drawn;
};

class FrameSlotTest : public FrameTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(FrameSlotTest, OnlyActiveSlotsWithABallAreDrawn) {
    const SlotCase& c = GetParam();
    board.ActiveSlots = c.activeSlots;
    board.Shars[static_cast<size_t>(c.slot)] = TShar{c.x, 200, 1};
    DrawFrame(board, pictures);
    // The band spans rows 195 to 224 across the whole width, and a ball at Y 200 fills rows 200 to
    // 217. A ball drawn at any column would therefore be found, even one at X 0.
    EXPECT_EQ(RedIn(QRect(0, 195, 784, 30)), c.drawn);
}

// Slot 3 is the last one drawn when 4 are active and the first one left out when 3 are, which pins
// the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Slots, FrameSlotTest,
                         ::testing::Values(SlotCase{0, 1, 100, true}, SlotCase{3, 4, 100, true},
                                           SlotCase{3, 3, 100, false}, SlotCase{19, 20, 100, true},
                                           SlotCase{2, 4, 0, false},  // empty slot, Y kept
                                           SlotCase{0, 0, 100, false}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             const SlotCase& c = info.param;
                             return "slot" + std::to_string(c.slot) + "_of" +
                                    std::to_string(c.activeSlots) + "active" +
                                    (c.x == 0 ? "_empty" : "");
                         });

// The frame keeps its 1-pixel pen although BoardPicture has the 5-pixel one.
TEST_F(FrameTest, BallFillsExactlyItsBox) {
    board.Shars[0] = TShar{100, 200, 1};
    DrawFrame(board, pictures);
    const QImage& img = pictures.FramePicture().Image();
    // The box covers 100 to 117 across and 200 to 217 down. Each side is probed just inside and
    // just outside along a middle line; a wider pen would redden the outside points. The corner
    // (100, 200) lies in the box but outside the circle.
    const std::tuple<int32_t, int32_t, bool> points[] = {
        {100, 209, true},  {99, 209, false}, {117, 209, true},  {118, 209, false}, {109, 200, true},
        {109, 199, false}, {109, 217, true}, {109, 218, false}, {100, 200, false}};
    for (const auto& [x, y, red] : points) {
        EXPECT_EQ(PixelAt(img, x, y) == Colour(kRed), red) << "(" << x << ", " << y << ")";
    }
}

// A ball over a count is covered by the count's yellow box: balls come first.
TEST_F(FrameTest, CountsAreDrawnOverBalls) {
    board.Cups = {0, 0, 3, 0, 0, 0};
    // This ball covers columns 325 to 342 and rows 512 to 529, so it overlaps the count's box from
    // (330, 516) on and leaves a strip at its left.
    board.Shars[0] = TShar{325, 512, 1};
    DrawFrame(board, pictures);
    const QImage alone = testing::TextAlone(784, 542, 330, 516, "3", kRed, kYellow, kYellow);
    // Only measures: the box is as wide as the text, so the probe needs the same 12-point size the
    // counts use.
    Picture probe(10, 10);
    probe.SetFontSize(12);
    const QRect textBox(330, 516, probe.TextWidth("3"), 17);
    EXPECT_TRUE(testing::SameIn(pictures.FramePicture().Image(), alone, textBox));
    // The ball beside the box.
    EXPECT_EQ(PixelAt(pictures.FramePicture().Image(), 326, 520), Colour(kRed));
}

// The plain way: copy the board, draw the whole frame with TextOut and fresh strings, copy it to
// what is shown. What the window gets must be the same pixels, however a frame is made faster.
class PlainFrames {
  public:
    PlainFrames(int32_t w, int32_t h, qreal ratio) : frame_(w, h, ratio), shown_(w, h, ratio) {}

    // Sets colours and font size anew on each call, because frame_ keeps the tools of the previous
    // frame. The pen width is left at the picture's initial 1. The returned reference is to
    // shown_, which the next call overwrites.
    const QImage& Draw(const BoardState& b, const StoredBoard& emptyBoard) {
        Picture& f = frame_;
        emptyBoard.Restore(f.Target());
        f.SetFontColor(kYellow.ToColor());
        f.SetBrushColor(kGrey.ToColor());
        f.SetFontSize(12);
        const QString left = QString::number(b.BallsLeft);
        f.TextOut((b.BoardWidth - f.TextWidth(left)) / 2, b.BoardHeight / 30, left);
        f.SetPenColor(kRed.ToColor());
        f.SetBrushColor(kRed.ToColor());
        for (int32_t i = 0; i < b.ActiveSlots; ++i) {
            const TShar& s = b.Shars[static_cast<size_t>(i)];
            if (s.X > 0) {
                f.Ellipse(s.X, s.Y, s.X + 18, s.Y + 18);
            }
        }
        f.SetFontColor(kRed.ToColor());
        // Computed from the height rather than read from BarBase, so a wrong BarBase cannot spoil
        // both pictures alike.
        const int32_t base = b.BoardHeight - 33;
        for (int32_t j = 0; j < b.CupCount; ++j) {
            const int32_t n = b.Cups[static_cast<size_t>(j)];
            if (n > 0) {
                f.SetBrushColor(kRed.ToColor());
                f.Rectangle(2 * j * b.StepX + 34, base - n, 2 * (j + 1) * b.StepX + 26, base);
            }
            f.SetBrushColor(kYellow.ToColor());
            // The brush must be yellow again by now, since TextOut fills the text's box with it;
            // after a bar it would still be red.
            f.TextOut(2 * j * b.StepX + 30 + b.StepX, b.BoardHeight - 26, QString::number(n));
        }
        shown_.CopyFrom(f);
        return shown_.Image();
    }

  private:
    Picture frame_;
    Picture shown_;
};

TEST(FrameIdentityTest, ShownFramesEqualThePlainWayThroughARun) {
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        auto board = galton::testing::MakeBoard(784, 542, 6, {0, 9999, 9999, 0, 0, 9999, 0});
        board.BallsLeft = 30;
        board.BallsTotal = 30;
        BoardPictures pictures;
        pictures.Recreate(784, 542, ratio);
        board.ClearBoard();
        DrawBoard(board, pictures);
        board.Start();
        DrawBoard(board, pictures);
        PlainFrames plain(784, 542, ratio);
        int32_t mismatches = 0;
        int32_t tick = 0;
        // The tick bound ends a run that never stops, and the loop gives up after three differing
        // frames. In either case the checks after the loop may fail too.
        while (board.TimerPeriod != 0 && tick < 1000 && mismatches < 3) {
            ++tick;
            board.RunTick();
            DrawFrame(board, pictures);
            if (!(plain.Draw(board, pictures.EmptyBoard()) == pictures.FramePicture().Image())) {
                ++mismatches;
                ADD_FAILURE() << "frame differs at tick " << tick;
            }
            // Replaces the shown frame in mid-run, so the next tick's comparison also proves that
            // DrawFrame recovers from a redrawn board and leaves no stale pixels.
            if (tick == 150) {
                // A board drawn mid-run is shown as it is, with its counter.
                DrawBoard(board, pictures);
                Picture expected(784, 542, ratio);
                pictures.EmptyBoard().Restore(expected.Target());
                DrawCounter(board, expected);
                EXPECT_TRUE(expected.Image() == pictures.FramePicture().Image())
                    << "board at tick " << tick;
            }
        }
        EXPECT_EQ(board.TimerPeriod, 0) << "the run should have ended";
        EXPECT_EQ(board.Arrived, 30);
    }
}

}  // namespace
}  // namespace galton
