// Pixel runs and ellipses in device pixels.
#include "spans.h"

#include <algorithm>
#include <cmath>

namespace galton {
namespace {

// Half the width of the ellipse (radii rx, ry) at height dy from its centre; < 0 outside.
qreal HalfWidth(qreal rx, qreal ry, qreal dy) {
    if (rx <= 0 || ry <= 0) {
        return -1;
    }
    const qreal t = 1.0 - (dy / ry) * (dy / ry);
    return t < 0 ? -1 : rx * std::sqrt(t);
}

}  // namespace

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

bool NormaliseBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    return x2 != x1 && y2 != y1;
}

void FillEllipse(QImage& image, qreal ratio, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 int32_t penWidth, QRgb pen, QRgb fill) {
    if (!NormaliseBox(x1, y1, x2, y2)) {
        return;
    }
    const qreal cx = (x1 + x2) / 2.0 * ratio;
    const qreal cy = (y1 + y2) / 2.0 * ratio;
    const qreal edgeX = (x2 - x1 - 1) / 2.0;
    const qreal edgeY = (y2 - y1 - 1) / 2.0;
    const qreal half = penWidth / 2.0;
    const qreal outerX = (edgeX + half) * ratio;
    const qreal outerY = (edgeY + half) * ratio;
    const qreal innerX = (edgeX - half) * ratio;
    const qreal innerY = (edgeY - half) * ratio;

    const auto top = static_cast<int32_t>(std::floor(cy - outerY));
    const auto bottom = static_cast<int32_t>(std::ceil(cy + outerY));
    for (int32_t y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y) {
        const qreal dy = y + 0.5 - cy;
        const qreal outer = HalfWidth(outerX, outerY, dy);
        if (outer < 0) {
            continue;
        }
        // Pixels whose centre x + 0.5 lies within [cx - half width, cx + half width].
        const auto o0 = static_cast<int32_t>(std::ceil(cx - outer - 0.5));
        const auto o1 = static_cast<int32_t>(std::floor(cx + outer - 0.5)) + 1;
        const qreal inner = HalfWidth(innerX, innerY, dy);
        if (inner < 0) {
            FillSpan(image, y, o0, o1, pen);
            continue;
        }
        const auto i0 = std::max(static_cast<int32_t>(std::ceil(cx - inner - 0.5)), o0);
        const auto i1 = std::min(static_cast<int32_t>(std::floor(cx + inner - 0.5)) + 1, o1);
        FillSpan(image, y, o0, i0, pen);
        FillSpan(image, y, i0, i1, fill);
        FillSpan(image, y, std::max(i1, i0), o1, pen);
    }
}

}  // namespace galton
