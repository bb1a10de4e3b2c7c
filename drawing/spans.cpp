// SPDX-License-Identifier: MIT
// Pixel runs and ellipses in device pixels.
#include "spans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace galton {
namespace {

// Half the width of the ellipse (radii rx, ry) at height dy from its centre; < 0 outside.
qreal HalfWidth(qreal rx, qreal ry, qreal dy) {
    // The inner ellipse has no radius left when the pen is as wide as the shape, and then counts
    // as outside everywhere.
    if (rx <= 0 || ry <= 0) {
        return -1;
    }
    // From the ellipse's equation: with rx = 10, ry = 5 and dy = 3, t is 1 - 0.36 = 0.64 and the
    // half width 10 * 0.8 = 8.
    const qreal t = 1.0 - (dy / ry) * (dy / ry);
    return t < 0 ? -1 : rx * std::sqrt(t);
}

}  // namespace

// x1 is excluded. Spans may lie partly or wholly off the image: the row is tested before it is
// fetched and the ends are cut. The image must have 32-bit pixels.
void FillSpan(QImage& image, int32_t y, int32_t x0, int32_t x1, QRgb rgb) {
    if (y < 0 || y >= image.height()) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width());
    if (x0 >= x1) {
        return;
    }
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + x0, row + x1, rgb);
}

void SpanTarget::Fill(int32_t y, int32_t x0, int32_t x1, QRgb rgb) const {
    if (clip == nullptr) {
        FillSpan(image, y, x0, x1, rgb);
        return;
    }
    for (const QRect& box : *clip) {
        if (y >= box.top() && y <= box.bottom()) {
            // QRect's right edge is its last pixel, while a span ends one past it, hence the + 1.
            // A box that misses the span sideways leaves x0 >= x1, which FillSpan ignores.
            FillSpan(image, y, std::max(x0, box.left()), std::min(x1, box.right() + 1), rgb);
        }
    }
}

void SpanTarget::FillBox(const QRect& box, QRgb rgb) const {
    const auto fill = [this, rgb](const QRect& part) {
        for (int32_t y = part.top(); y <= part.bottom(); ++y) {
            FillSpan(image, y, part.left(), part.right() + 1, rgb);
        }
    };
    if (clip == nullptr) {
        fill(box);
        return;
    }
    for (const QRect& c : *clip) {
        // An empty intersection has its bottom above its top, so no row is filled.
        fill(box & c);
    }
}

// Rounds the edges, not the size, so that neighbouring boxes meet without gap or overlap: at 1.25,
// x = 1 with width 1 gives pixels 1 to 2 (1.25 to 1, 2.5 to 3), and x = 2 gives pixel 3. A zero
// size gives an empty box.
QRect DeviceFillBox(int32_t x, int32_t y, int32_t width, int32_t height, qreal ratio) {
    const int32_t x1 = qRound(x * ratio);
    const int32_t y1 = qRound(y * ratio);
    const int32_t x2 = qRound((x + width) * ratio);
    const int32_t y2 = qRound((y + height) * ratio);
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// Swaps the corners in the caller's variables and tells whether the box has any area.
bool NormaliseBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    return x2 != x1 && y2 != y1;
}

namespace {

// Which part of an ellipse a span belongs to.
enum class EllipsePart { kRing, kInside };

// The ellipse's spans row by row, as FillEllipse lays them: span(y, x0, x1, part) for the
// device pixels x0 .. x1 - 1 of row y, part telling the pen's ring from the fill. Only rows
// firstRow .. lastRow.
template <class Span>
void EllipseSpans(qreal ratio, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth,
                  int32_t firstRow, int32_t lastRow, Span span) {
    if (!NormaliseBox(x1, y1, x2, y2)) {
        return;
    }
    const qreal cx = (x1 + x2) / 2.0 * ratio;
    const qreal cy = (y1 + y2) / 2.0 * ratio;
    // The radii reach to the centres of the edge pixels, and the pen adds half its width on either
    // side: a box 10 wide with a pen of 1 has edgeX 4.5, outer radius 5 and inner radius 4, times
    // the ratio.
    const qreal edgeX = (x2 - x1 - 1) / 2.0;
    const qreal edgeY = (y2 - y1 - 1) / 2.0;
    const qreal half = penWidth / 2.0;
    const qreal outerX = (edgeX + half) * ratio;
    const qreal outerY = (edgeY + half) * ratio;
    const qreal innerX = (edgeX - half) * ratio;
    const qreal innerY = (edgeY - half) * ratio;

    const auto top = static_cast<int32_t>(std::floor(cy - outerY));
    const auto bottom = static_cast<int32_t>(std::ceil(cy + outerY));
    // The range is rounded outwards, so it may include rows whose centre misses the ellipse; the
    // test of outer skips those.
    for (int32_t y = std::max(top, firstRow); y <= std::min(bottom, lastRow); ++y) {
        const qreal dy = y + 0.5 - cy;
        const qreal outer = HalfWidth(outerX, outerY, dy);
        if (outer < 0) {
            continue;
        }
        // Pixels whose centre x + 0.5 lies within [cx - half width, cx + half width].
        const auto o0 = static_cast<int32_t>(std::ceil(cx - outer - 0.5));
        // With cx = 15 and a half width of 4.9, the span runs from ceil(9.6) = 10 to floor(19.4) +
        // 1 = 20, the end excluded.
        const auto o1 = static_cast<int32_t>(std::floor(cx + outer - 0.5)) + 1;
        const qreal inner = HalfWidth(innerX, innerY, dy);
        // Rows that cross only the pen, near the top and bottom, are ring throughout.
        if (inner < 0) {
            span(y, o0, o1, EllipsePart::kRing);
            continue;
        }
        // The inside is held within the outer span, so the three spans of a row do not overlap;
        // any of them may be empty.
        const auto i0 = std::max(static_cast<int32_t>(std::ceil(cx - inner - 0.5)), o0);
        const auto i1 = std::min(static_cast<int32_t>(std::floor(cx + inner - 0.5)) + 1, o1);
        span(y, o0, i0, EllipsePart::kRing);
        span(y, i0, i1, EllipsePart::kInside);
        span(y, std::max(i1, i0), o1, EllipsePart::kRing);
    }
}

}  // namespace

void FillEllipse(const SpanTarget& target, qreal ratio, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2, int32_t penWidth, QRgb pen, QRgb fill) {
    // Only the image's rows are walked; columns outside it are cut in FillSpan.
    EllipseSpans(ratio, x1, y1, x2, y2, penWidth, 0, target.image.height() - 1,
                 [&target, pen, fill](int32_t y, int32_t x0, int32_t x1, EllipsePart part) {
                     target.Fill(y, x0, x1, part == EllipsePart::kInside ? fill : pen);
                 });
}

QRect EllipseBox(qreal ratio, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth) {
    QRect box;
    // No row limit: the box may reach beyond the image, as it depends on the geometry alone.
    EllipseSpans(ratio, x1, y1, x2, y2, penWidth, std::numeric_limits<int32_t>::min(),
                 std::numeric_limits<int32_t>::max(),
                 [&box](int32_t y, int32_t x0, int32_t x1, EllipsePart) {
                     // An empty span must be left out: a rectangle of width 0 and height 1 is not
                     // null to QRect, and uniting it would stretch the box.
                     if (x1 > x0) {
                         box |= QRect(x0, y, x1 - x0, 1);
                     }
                 });
    return box;
}

}  // namespace galton
