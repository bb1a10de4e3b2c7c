// SPDX-License-Identifier: MIT
// The drawing surface: tools, shapes on excluded-edge boxes, text, fonts, device pixel ratio.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>
#include <climits>
#include <string>

#include "drawing/fonts.h"
#include "drawing/number_glyphs.h"
#include "drawing/picture.h"
#include "tests/support/pixels.h"

namespace galton {
namespace {

using testing::BoundsOf;
using testing::Colour;
using testing::PixelAt;

#ifdef _WIN32
constexpr bool kOnWindows = true;
#else
constexpr bool kOnWindows = false;
#endif

TEST(PictureTest, StartsWhiteWithThinPenAndEightPointFont) {
    Picture p(40, 30);
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 29}, {20, 15}}) {
        EXPECT_EQ(PixelAt(p.Image(), x, y), Colour(kWhite));
    }
    EXPECT_EQ(p.PenWidth(), 1);
    EXPECT_EQ(p.FontSize(), 8);
    EXPECT_EQ(p.Font().pixelSize(), 11);
}

TEST(FontTest, PointsAreCountedAtNinetySixDpi) {
    const std::pair<int, int> cases[] = {{8, 11}, {12, 16}, {9, 12}, {10, 13}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(PointsToPixels(points), pixels) << points << " pt";
        EXPECT_EQ(PointFont("MS Sans Serif", points).pixelSize(), pixels) << points << " pt";
    }
    const QFont label = PixelFont("MS Reference Sans Serif", 13, FontWeight::kBold);
    EXPECT_EQ(label.pixelSize(), 13);
    EXPECT_TRUE(label.bold());
}

TEST(FontTest, AsksForTheWindowsFacesBeforeTheFallbacksOnlyOnWindows) {
    QStringList expected{"MS Reference Sans Serif", "DejaVu Sans", "Liberation Sans"};
    if (kOnWindows) {
        expected.insert(1, "MS Sans Serif");
        expected.insert(2, "Microsoft Sans Serif");
    }
    EXPECT_EQ(PointFont("MS Reference Sans Serif", 8).families(), expected);
    // Asked for by its own name, a Windows face is not asked for twice.
    EXPECT_EQ(PointFont("MS Sans Serif", 8).families().count("MS Sans Serif"), 1);
}

TEST(FontTest, FallsBackToTheNearestInstalledFace) {
    // The first installed family of each chain: the face asked for, then the closest in metrics.
    // Any other family would draw the counts with other widths.
    struct Chain {
        const char* family;
        QStringList faces;
    };
    const Chain chains[] = {
        {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}},
        {"MS Reference Sans Serif", {"MS Reference Sans Serif", "DejaVu Sans", "Liberation Sans"}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Chain& c : chains) {
        const QString used = QFontInfo(PointFont(c.family, 12)).family();
        if (kOnWindows) {
            // Windows' font engine may pass over a listed face it cannot draw (a bitmap font):
            // any face of the chain will do, never one from outside it.
            EXPECT_TRUE(PointFont(c.family, 12).families().contains(used, Qt::CaseInsensitive))
                << c.family << " became " << used.toStdString();
            continue;
        }
        QString expected;
        for (const QString& face : c.faces) {
            if (installed.contains(face, Qt::CaseInsensitive)) {
                expected = face;
                break;
            }
        }
        ASSERT_FALSE(expected.isEmpty()) << "none of the faces for " << c.family << " is installed";
        EXPECT_EQ(used.toStdString(), expected.toStdString()) << c.family;
    }
}

// One row through a shape's middle: where pen and brush pixels begin and end.
struct OutlineCase {
    const char* shape;
    int32_t penWidth;
    int32_t firstPen, firstBrush, lastBrush, lastPen;
};

class OutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// Box (10, 20)-(30, 40): pixels 10..29 each way, the pen centred on the outermost ones.
TEST_P(OutlineTest, PenIsCentredOnTheEdgeOfTheBox) {
    const OutlineCase& c = GetParam();
    Picture p(60, 60);
    p.SetPenColor(kRed.ToColor());
    p.SetBrushColor(kBlue.ToColor());
    p.SetPenWidth(c.penWidth);
    if (std::string(c.shape) == "rectangle") {
        p.Rectangle(10, 20, 30, 40);
    } else {
        p.Ellipse(10, 20, 30, 40);
    }
    const QImage& img = p.Image();
    for (int32_t pass = 0; pass < 2;
         ++pass) {  // across the middle row, then down the middle column
        auto px = [&](int32_t along) {
            return pass == 0 ? PixelAt(img, along, 30) : PixelAt(img, 20, along + 10);
        };
        SCOPED_TRACE(pass == 0 ? "row" : "column");
        EXPECT_EQ(px(c.firstPen - 1), Colour(kWhite));
        EXPECT_EQ(px(c.firstPen), Colour(kRed));
        EXPECT_EQ(px(c.firstBrush - 1), Colour(kRed));
        EXPECT_EQ(px(c.firstBrush), Colour(kBlue));
        EXPECT_EQ(px(c.lastBrush), Colour(kBlue));
        EXPECT_EQ(px(c.lastBrush + 1), Colour(kRed));
        EXPECT_EQ(px(c.lastPen), Colour(kRed));
        EXPECT_EQ(px(c.lastPen + 1), Colour(kWhite));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutlineTest,
                         ::testing::Values(OutlineCase{"rectangle", 1, 10, 11, 28, 29},
                                           OutlineCase{"rectangle", 5, 8, 13, 26, 31},
                                           OutlineCase{"ellipse", 1, 10, 11, 28, 29},
                                           OutlineCase{"ellipse", 5, 8, 13, 26, 31}),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) {
                             return std::string(info.param.shape) + "_pen" +
                                    std::to_string(info.param.penWidth);
                         });

TEST(PictureTest, EllipseIsRoundNotBoxed) {
    Picture p(60, 60);
    p.SetBrushColor(kBlue.ToColor());
    p.Ellipse(10, 20, 30, 40);
    EXPECT_EQ(PixelAt(p.Image(), 10, 20), Colour(kWhite));
    EXPECT_EQ(PixelAt(p.Image(), 29, 39), Colour(kWhite));
}

// The dome of a peg: the upper half of the ellipse, closed by its straight lower edge.
TEST(PictureTest, PieFromRightToLeftEndIsTheUpperHalf) {
    struct Case {
        int32_t penWidth, lowestPenRow;
    };
    for (const Case c : {Case{1, 30}, Case{5, 32}}) {
        SCOPED_TRACE(c.penWidth);
        Picture p(60, 60);
        p.SetPenColor(kRed.ToColor());
        p.SetBrushColor(kBlue.ToColor());
        p.SetPenWidth(c.penWidth);
        p.Pie(10, 20, 50, 41, 50, 30, 10, 30);  // middle line y = 30
        const QImage& img = p.Image();
        EXPECT_EQ(PixelAt(img, 30, 25), Colour(kBlue));
        EXPECT_EQ(PixelAt(img, 30, c.lowestPenRow), Colour(kRed));
        EXPECT_EQ(PixelAt(img, 30, c.lowestPenRow + 1), Colour(kWhite));
        EXPECT_EQ(PixelAt(img, 30, 38), Colour(kWhite));  // no lower half
        EXPECT_EQ(PixelAt(img, 30, 20 - c.penWidth / 2), Colour(kRed));
        EXPECT_EQ(PixelAt(img, 10 - c.penWidth / 2, 30), Colour(kRed));
        EXPECT_EQ(PixelAt(img, 49 + c.penWidth / 2, 30), Colour(kRed));
    }
}

TEST(PictureTest, WideLineHasRoundEndsTwoPixelsPastItsPoints) {
    Picture p(40, 40);
    p.SetPenColor(kRed.ToColor());
    p.SetPenWidth(5);
    p.Line(20, 10, 20, 30);
    const QImage& img = p.Image();
    EXPECT_EQ(PixelAt(img, 18, 20), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 22, 20), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 17, 20), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 23, 20), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 20, 8), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 20, 32), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 20, 7), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 20, 33), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 18, 8), Colour(kWhite));  // a square end would fill its corners
    EXPECT_EQ(PixelAt(img, 22, 32), Colour(kWhite));
}

TEST(PictureTest, TextStandsOnABrushBoxAtItsTopLeft) {
    Picture p(120, 60);
    p.SetFontSize(12);
    p.SetFontColor(kRed.ToColor());
    p.SetBrushColor(kBlue.ToColor());
    const int32_t width = p.TextWidth("305");
    p.TextOut(10, 20, "305");
    const QImage& img = p.Image();
    EXPECT_EQ(PixelAt(img, 10, 20), Colour(kBlue));
    EXPECT_EQ(PixelAt(img, 10 + width - 1, 20), Colour(kBlue));
    EXPECT_EQ(PixelAt(img, 10 + width, 20), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 9, 20), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 10, 19), Colour(kWhite));
    const QRect ink = testing::BoundsOf(img, Colour(kRed), img.rect());
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(10, 20, width, 17).contains(ink)) << ink.x() << "," << ink.y();
    EXPECT_GE(ink.height(), 10);  // 16-pixel digits, not the 8-point default
}

// NumberOut stamps cached glyphs; it must give exactly what TextOut gives, wherever the number
// falls within a device pixel, and change no pixel outside NumberArea. At some fractional ratios
// (1.2 and 1.333 with the Linux fonts) a glyph's pixels depend on where it falls, and NumberOut
// draws the text itself instead.
TEST(PictureTest, NumberOutDrawsExactlyWhatTextOutDraws) {
    const int32_t values[] = {0, 7, 10, 100, 4096, 1234567890, -42, INT_MIN};
    for (const qreal ratio : {1.0, 2.0, 1.5, 1.25, 1.2, 1.333, 1.75}) {
        for (const int32_t value : values) {
            for (const QPoint at : {QPoint(3, 5), QPoint(4, 6), QPoint(5, 7), QPoint(6, 8),
                                    QPoint(3, 8), QPoint(6, 5)}) {
                SCOPED_TRACE(std::to_string(value) + " at (" + std::to_string(at.x()) + ", " +
                             std::to_string(at.y()) + "), ratio " + std::to_string(ratio));
                Picture plain(200, 40, ratio);
                Picture fast(200, 40, ratio);
                for (Picture* p : {&plain, &fast}) {
                    p->SetFontSize(12);
                    p->SetFontColor(kYellow.ToColor());
                    p->SetBrushColor(kGrey.ToColor());
                }
                const QString text = QString::number(value);
                plain.TextOut(at.x(), at.y(), text);
                fast.NumberOut(at.x(), at.y(), value);
                EXPECT_EQ(fast.NumberWidth(value), plain.TextWidth(text));
                EXPECT_TRUE(plain.Image() == fast.Image());
                const QRect area = fast.NumberArea(at.x(), at.y(), value);
                const QRect all = fast.Image().rect();
                EXPECT_TRUE(area.contains(BoundsOf(fast.Image(), Colour(kGrey), all) |
                                          BoundsOf(fast.Image(), Colour(kYellow), all)));
            }
        }
    }
}

// A face whose glyphs lean past their advance (an oblique one) puts each glyph's ink beyond its
// own cell: InkBox must follow every glyph to its column, not only hold the first.
TEST(NumberGlyphsTest, InkBoxHoldsWhatDrawTextSetsInAnOverhangingFace) {
    if (kOnWindows) {
        // Windows slants its faces by a means of its own; the oblique face meant here is the
        // italic of the fallback the set-up installs elsewhere (Liberation Sans).
        GTEST_SKIP() << "the oblique face is Liberation Sans Italic, not on Windows";
    }
    QFont font = PointFont("MS Sans Serif", 12);
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    const int32_t ascent = QFontMetrics(font).ascent();
    bool overhangs = false;
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 1.2}) {
        NumberGlyphs glyphs;
        glyphs.Prepare(font, ratio);
        for (const std::u16string text : {u"7", u"1111", u"-2147483648", u"70707"}) {
            for (const QPoint at : {QPoint(3, 5), QPoint(4, 6), QPoint(5, 7)}) {
                SCOPED_TRACE(QString::fromStdU16String(text).toStdString() + " at (" +
                             std::to_string(at.x()) + ", " + std::to_string(at.y()) + "), ratio " +
                             std::to_string(ratio));
                QImage image(qCeil(260 * ratio), qCeil(40 * ratio), QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                {
                    QPainter p(&image);
                    p.setRenderHint(QPainter::TextAntialiasing, false);
                    p.setFont(font);
                    p.setPen(Qt::black);
                    p.drawText(QPoint(at.x(), at.y() + ascent), QString::fromStdU16String(text));
                }
                const QRect set = BoundsOf(image, 0, image.rect());
                const QRect ink = glyphs.InkBox(at.x(), at.y(), text.data(), text.size());
                EXPECT_TRUE(ink.contains(set));
                if (glyphs.Exact()) {
                    EXPECT_EQ(ink, set);
                }
                const int32_t end =
                    qCeil((at.x() + glyphs.Width(text.data(), text.size())) * ratio);
                overhangs = overhangs || set.right() >= end;
            }
        }
    }
    // Else the face stood upright and showed nothing of the above.
    EXPECT_TRUE(overhangs) << "no glyph reached past its advance";
}

TEST(PictureTest, CopyFromTakesTheWholePicture) {
    Picture from(50, 40);
    from.SetBrushColor(kBlue.ToColor());
    from.Fill();
    from.SetBrushColor(kRed.ToColor());
    from.Ellipse(5, 5, 30, 30);
    Picture to(50, 40);
    to.CopyFrom(from);
    EXPECT_TRUE(to.Image() == from.Image());
}

TEST(PictureTest, RatioAboveOneKeepsTheLogicalGeometryAtDeviceResolution) {
    Picture p(100, 50, 2.0);
    EXPECT_EQ(p.Image().size(), QSize(200, 100));
    EXPECT_EQ(p.Image().devicePixelRatio(), 2.0);
    p.SetPenColor(kRed.ToColor());
    p.SetBrushColor(kRed.ToColor());
    p.Rectangle(10, 10, 20, 20);
    p.Ellipse(30, 10, 48, 28);
    const QImage& img = p.Image();
    EXPECT_EQ(PixelAt(img, 19, 30), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 20, 30), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 39, 30), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 40, 30), Colour(kWhite));
    EXPECT_EQ(PixelAt(img, 59, 38), Colour(kWhite));  // the ball's box at twice the size
    EXPECT_EQ(PixelAt(img, 60, 38), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 95, 38), Colour(kRed));
    EXPECT_EQ(PixelAt(img, 96, 38), Colour(kWhite));
}

}  // namespace
}  // namespace galton
