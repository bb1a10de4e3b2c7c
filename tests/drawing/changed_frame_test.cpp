// SPDX-License-Identifier: MIT
// Frames composed only where they change: the same pixels as whole frames, every changed pixel
// within the reported boxes, through long runs with starts, clears, new cup counts and resizes
// in between, at several device pixel ratios.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "drawing/board_pictures.h"
#include "drawing/colours.h"
#include "model/board.h"
#include "model/board_state.h"
#include "tests/support/pixels.h"
#include "tests/support/whole_frame.h"

namespace galton {
namespace {

// A solid fill of spans covers exactly what QPainter's fillRect covers, at any ratio: the
// frame's rectangles and text boxes keep their pixels whichever way they are drawn.
TEST(SpanFillTest, CoversWhatQPainterFills) {
    const QRect boxes[] = {{0, 0, 1, 1},     {3, 4, 17, 9},     {274, 506, 112, 3},
                           {5, -20, 30, 41}, {33, 7, 1, 60},    {11, 13, 2, 2},
                           {-4, -4, 9, 9},   {101, 57, 33, 18}, {7, 90, 140, 1}};
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (const QRect& box : boxes) {
            QImage painted(qCeil(160 * ratio), qCeil(120 * ratio), QImage::Format_RGB32);
            painted.setDevicePixelRatio(ratio);
            painted.fill(Qt::white);
            QImage spans = painted.copy();
            {
                QPainter p(&painted);
                p.fillRect(box, QColor(255, 0, 0));
            }
            SpanTarget{spans}.FillBox(
                DeviceFillBox(box.x(), box.y(), box.width(), box.height(), ratio), qRgb(255, 0, 0));
            EXPECT_TRUE(spans == painted) << "ratio " << ratio << ", box " << box.x() << ","
                                          << box.y() << " " << box.width() << "x" << box.height();
        }
    }
}

// A ball's box holds exactly the device pixels its ellipse sets, not one more, at any ratio.
TEST(ItemAreaTest, ABallsBoxIsExactlyItsPixels) {
    const QPoint places[] = {{0, 0}, {13, 7}, {100, 251}, {377, 33}, {31, 499}};
    for (const qreal ratio : {1.0, 1.2, 1.25, 1.333, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (const QPoint& at : places) {
            QImage image(qCeil(420 * ratio), qCeil(520 * ratio), QImage::Format_RGB32);
            image.fill(Qt::white);
            FillEllipse(SpanTarget{image}, ratio, at.x(), at.y(), at.x() + kBallSize,
                        at.y() + kBallSize, 1, qRgb(255, 0, 0), qRgb(0, 0, 255));
            QRect set;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        set |= QRect(x, y, 1, 1);
                    }
                }
            }
            const Picture ball(0, 0, ratio, Picture::NoPixels{});  // a 1-pixel pen
            EXPECT_EQ(ball.EllipseArea(at.x(), at.y(), at.x() + kBallSize, at.y() + kBallSize), set)
                << "ratio " << ratio << ", ball at " << at.x() << "," << at.y();
        }
    }
}

// Two bars on the same cup, outlined in another colour than their fill, differ only from the
// higher one's top device row through ceil(penWidth * ratio) rows below the lower one's: what a
// bar that grows or shrinks marks as changed.
TEST(ItemAreaTest, BarsOfOneCupDifferOnlyAroundTheirTops) {
    for (const qreal ratio : {1.0, 1.2, 1.25, 1.333, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (const int32_t pen : {1, 2, 3}) {
            for (const auto& [was, now] : {std::pair{40, 41}, {41, 40}, {40, 47}, {63, 12}}) {
                const auto bar = [ratio, pen](int32_t top) {
                    Picture p(60, 100, ratio);
                    p.SetPenWidth(pen);
                    p.SetPenColor(kGrey.ToColor());
                    p.SetBrushColor(kRed.ToColor());
                    p.Rectangle(17, top, 41, 90);
                    return p.Image().copy();
                };
                const QImage a = bar(was);
                const QImage b = bar(now);
                Picture box(0, 0, ratio, Picture::NoPixels{});
                box.SetPenWidth(pen);
                const int32_t first = box.RectangleArea(17, std::min(was, now), 41, 90).top();
                const int32_t lowerTop = box.RectangleArea(17, std::max(was, now), 41, 90).top();
                const int32_t last = lowerTop + qCeil(pen * ratio - 1e-9) - 1;
                for (int y = 0; y < a.height(); ++y) {
                    if (y >= first && y <= last) {
                        continue;
                    }
                    ASSERT_EQ(a.copy(0, y, a.width(), 1), b.copy(0, y, b.width(), 1))
                        << "row " << y << " differs; ratio " << ratio << ", pen " << pen
                        << ", tops " << was << " and " << now;
                }
            }
        }
    }
}

TEST(ChangedAreaTest, KeepsBoxesWithinThePictureAndGrowsCoarserWhenFull) {
    ChangedArea area;
    area.Reset(QRect(0, 0, 100, 50));
    area.Add(QRect(-10, -10, 20, 20));
    area.Add(QRect(200, 10, 5, 5));  // wholly outside: nothing
    area.Add(QRect(2, 2, 3, 3));     // within the first: nothing new
    ASSERT_EQ(area.size(), 1U);
    EXPECT_EQ(*area.begin(), QRect(0, 0, 10, 10));
    for (int i = 0; i < static_cast<int>(ChangedArea::kCapacity) + 5; ++i) {
        area.Add(QRect(i % 90, 20 + i % 25, 2, 2));
    }
    QRect all;
    for (const QRect& box : area) {
        all |= box;
    }
    EXPECT_EQ(all, QRect(QPoint(0, 0), QPoint(90, 45)));  // nothing added was lost
    area.SetWhole();
    EXPECT_TRUE(area.Whole());
}

TEST(StoredBoardTest, GivesBackExactlyWhatItKeptAndOnlyWithinTheClip) {
    QImage image(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            image.setPixel(x, y, (x / 7 + y / 3) % 3 == 0 ? 0xffff00 : (x * y) % 5 ? 0x808080 : 0);
        }
    }
    StoredBoard stored;
    stored.Keep(image);
    EXPECT_TRUE(testing::RestoredImage(stored, image.size(), 1.0) == image);

    QImage target(60, 40, QImage::Format_RGB32);
    target.fill(Qt::white);
    ChangedArea clip;
    clip.Reset(target.rect());
    clip.Add(QRect(5, 6, 10, 4));
    clip.Add(QRect(50, 30, 20, 20));
    stored.Restore(SpanTarget{target, &clip});
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside =
                QRect(5, 6, 10, 4).contains(x, y) || QRect(50, 30, 10, 10).contains(x, y);
            ASSERT_EQ(target.pixel(x, y), inside ? image.pixel(x, y) : qRgb(255, 255, 255))
                << x << "," << y;
        }
    }
}

// Drives the drawings as the window does and checks, after every board and every tick, that the
// shown picture is the whole frame for the state, and after every tick that it changed only in
// the boxes the tick reported, which are all the window repaints, and that it wrote no pixel
// outside them: a pixel a tick writes over with what it already held changes nothing, so a grid
// of pixels is set to a colour no frame has before each tick and must keep it there. The board
// uses a fixed seed: every Start replays the same run.
class ChangedFrames {
  public:
    ChangedFrames(qreal ratio) : ratio_(ratio), board_(ClockSeededRandom(20261218)) {}

    void Resize(int32_t w, int32_t h) {
        pictures_.Recreate(w, h, ratio_);
        board_.Resize(w, h);
        DrawBoardAndCheck();
    }
    void ReadSettings(int32_t balls, int32_t cups) {
        board_.BallsLeft = balls;
        board_.CupCount = cups;
        board_.ApplySettingLimits();
        board_.ClearBoard();
        DrawBoardAndCheck();
        DrawBoardAndCheck();  // the reader draws the board twice
    }
    void Start() {
        board_.Start();
        DrawBoardAndCheck();
    }
    void Clear() {
        board_.ClearBoard();
        DrawBoardAndCheck();
    }
    // Ticks until the run stops or the count is reached; false once a frame differs.
    bool Ticks(int32_t count) {
        for (int32_t i = 0; i < count && board_.TimerPeriod != 0; ++i) {
            board_.RunTick();
            KeepShown();
            Poison();
            DrawFrame(board_, pictures_);
            const std::string when = "tick " + std::to_string(board_.Tick);
            if (!WroteOnlyInTheBoxes(when) || !ChangedOnlyInTheBoxes(when) || !Same(when)) {
                return false;
            }
        }
        return true;
    }
    bool Running() const { return board_.TimerPeriod != 0; }
    Board& board() { return board_; }

  private:
    void DrawBoardAndCheck() {
        DrawBoard(board_, pictures_);
        EXPECT_TRUE(pictures_.Changed().Whole());
    }
    // The shown picture before a tick, into one buffer kept for the pictures' size.
    void KeepShown() {
        const QImage& shown = pictures_.FramePicture().Image();
        if (before_.size() != shown.size()) {
            before_ = shown.copy();
            return;
        }
        std::memcpy(before_.bits(), shown.constBits(), static_cast<size_t>(shown.sizeInBytes()));
    }
    // The shown picture's own pixels, written as the window's drawing writes them.
    QImage& Shown() { return const_cast<QImage&>(pictures_.FramePicture().Image()); }
    static constexpr int kPoisonStep = 16;  // device pixels between two poisoned ones
    static constexpr QRgb kPoison = 0xff0c2238;
    void Poison() {
        QImage& shown = Shown();
        for (int y = 3; y < shown.height(); y += kPoisonStep) {
            auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 5; x < shown.width(); x += kPoisonStep) {
                row[x] = kPoison;
            }
        }
    }
    // Every poisoned pixel outside the reported boxes was left alone; then it gets back what it
    // held, and the boxes hold what the tick drew over the poison.
    bool WroteOnlyInTheBoxes(const std::string& when) {
        QImage& shown = Shown();
        const ChangedArea& changed = pictures_.Changed();
        for (int y = 3; y < shown.height(); y += kPoisonStep) {
            auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
            const auto* was = reinterpret_cast<const QRgb*>(before_.constScanLine(y));
            for (int x = 5; x < shown.width(); x += kPoisonStep) {
                if (std::any_of(changed.begin(), changed.end(),
                                [x, y](const QRect& box) { return box.contains(x, y); })) {
                    continue;
                }
                if (row[x] != kPoison) {
                    ADD_FAILURE() << "device pixel " << x << "," << y << " written outside the "
                                  << "reported boxes at " << when << " (ratio " << ratio_ << ")";
                    return false;
                }
                row[x] = was[x];
            }
        }
        return true;
    }
    // Every device pixel the tick changed lies in a box it reported.
    bool ChangedOnlyInTheBoxes(const std::string& when) {
        const QImage& before = before_;
        const QImage& shown = pictures_.FramePicture().Image();
        const ChangedArea& changed = pictures_.Changed();
        const auto bytes = static_cast<size_t>(shown.bytesPerLine());
        for (int y = 0; y < shown.height(); ++y) {
            if (std::memcmp(before.constScanLine(y), shown.constScanLine(y), bytes) == 0) {
                continue;
            }
            const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* now = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                if (was[x] != now[x] &&
                    std::none_of(changed.begin(), changed.end(),
                                 [x, y](const QRect& box) { return box.contains(x, y); })) {
                    ADD_FAILURE() << "device pixel " << x << "," << y << " changed outside the "
                                  << "reported boxes at " << when << " (ratio " << ratio_ << ")";
                    return false;
                }
            }
        }
        return true;
    }
    bool Same(const std::string& when) {
        const QImage& shown = pictures_.FramePicture().Image();
        Picture whole(board_.BoardWidth, board_.BoardHeight, ratio_);
        testing::DrawWholeFrame(board_, pictures_, whole);
        if (shown == whole.Image()) {
            return true;
        }
        ADD_FAILURE() << "shown picture differs from the whole frame at " << when << " ("
                      << board_.BoardWidth << "x" << board_.BoardHeight << ", " << board_.CupCount
                      << " cups, ratio " << ratio_ << ")";
        return false;
    }

    qreal ratio_;
    galton::Board board_;
    BoardPictures pictures_;
    QImage before_;
};

class ChangedFrameTest : public ::testing::TestWithParam<qreal> {};

TEST_P(ChangedFrameTest, ShownPictureIsTheWholeFrameAfterEveryTick) {
    ChangedFrames frames(GetParam());
    // Each size is run with its own cup counts; a read of the settings comes between runs.
    const struct {
        int32_t w, h, cups;
    } runs[] = {{784, 542, 6}, {300, 313, 10}, {1000, 700, 5}, {640, 480, 8}};
    for (const auto& run : runs) {
        frames.Resize(run.w, run.h);
        frames.ReadSettings(24, run.cups);
        frames.Start();
        ASSERT_TRUE(frames.Ticks(60));
        frames.Start();  // again mid-run: a fresh board
        ASSERT_TRUE(frames.Ticks(100000));
        EXPECT_FALSE(frames.Running()) << "the run should have ended";
        frames.Clear();
        ASSERT_TRUE(frames.Ticks(1));  // a tick after Clear draws nothing new
    }
    // A resize and a new cup count in the middle of runs.
    frames.Resize(784, 542);
    frames.ReadSettings(40, 9);
    frames.Start();
    ASSERT_TRUE(frames.Ticks(45));
    frames.ReadSettings(40, 7);
    frames.Start();
    ASSERT_TRUE(frames.Ticks(45));
    frames.Resize(700, 600);
    frames.Start();
    ASSERT_TRUE(frames.Ticks(100000));
}

// A bar taller than the space above the cups covers the balls flying over it, and grows and
// shrinks under them.
TEST_P(ChangedFrameTest, BarsCoverBallsInFlight) {
    ChangedFrames frames(GetParam());
    frames.Resize(784, 542);
    frames.ReadSettings(60, 6);
    frames.Start();
    ASSERT_TRUE(frames.Ticks(30));
    for (int32_t step = 0; step < 40 && frames.Running(); ++step) {
        // Cup 2 and 3 lie under the middle, where every ball passes; their bars reach from
        // the floor past the pegs to the funnel and change every tick.
        frames.board().Cups[2] = 300 + 7 * step;
        frames.board().Cups[3] = 520 - 5 * step;
        ASSERT_TRUE(frames.Ticks(1));
    }
}

// Narrow layouts for 7 to 10 cups, where counts of several digits below neighbouring cups lie
// so close that the box of one that changes reaches only the glyph ink of the next: at ratios
// 1.2 and 1.333 that ink's device pixels lie outside the next count's own background box.
TEST_P(ChangedFrameTest, NarrowLayoutsKeepEveryDigitWhole) {
    ChangedFrames frames(GetParam());
    const struct {
        int32_t w, cups;
    } layouts[] = {{312, 7}, {318, 7}, {325, 7}, {348, 8},  {355, 8},  {363, 8},
                   {384, 9}, {392, 9}, {401, 9}, {420, 10}, {430, 10}, {439, 10}};
    for (const auto& layout : layouts) {
        frames.Resize(layout.w, 420);
        frames.ReadSettings(400, layout.cups);
        frames.Start();
        ASSERT_TRUE(frames.Ticks(20));
        // Every other count changes on every tick, through numbers of other digits and widths;
        // the ones between stand still, at widths from far apart to touching.
        for (const int32_t still : {8, 777, 1000, 3333, 4747, 9999, 11111, 22222, 55555}) {
            for (int32_t step = 0; step < 12 && frames.Running(); ++step) {
                for (int32_t j = 0; j < layout.cups; ++j) {
                    const int32_t moving = 1 + 1234 * ((step * 7 + j * 3) % 19);
                    frames.board().Cups[static_cast<size_t>(j)] = j % 2 == 0 ? still : moving;
                }
                ASSERT_TRUE(frames.Ticks(1)) << layout.w << " wide, " << still;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ChangedFrameTest,
                         ::testing::Values(1.0, 1.2, 1.25, 1.333, 1.75, 2.0),
                         [](const ::testing::TestParamInfo<qreal>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

// A tick changes the few boxes around the balls, the counter and the counts, not the picture.
TEST(ChangedFrameTest, ATickChangesOnlyAFewBoxes) {
    Board board{ClockSeededRandom(7)};
    board.CupCount = 10;
    board.BallsLeft = 1000;
    board.BallsTotal = 1000;
    board.Resize(1920, 1080);
    BoardPictures pictures;
    pictures.Recreate(1920, 1080);
    board.Start();
    DrawBoard(board, pictures);
    qint64 most = 0;
    for (int i = 0; i < 300; ++i) {
        board.RunTick();
        DrawFrame(board, pictures);
        most = std::max(most, testing::ChangedPixels(pictures.Changed()));
    }
    EXPECT_GT(most, 0);
    EXPECT_LT(most, 1920 * 1080 / 50);
}

}  // namespace
}  // namespace galton
