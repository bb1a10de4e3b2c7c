// SPDX-License-Identifier: MIT
// Horizontal runs of device pixels written straight into a QImage, and ellipses made of them.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>

#include "changed_area.h"

namespace galton {

// Orders the box's corners so that x1 <= x2 and y1 <= y2; false when the box holds no pixel.
bool NormaliseBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

// Sets device pixels x0 .. x1 - 1 of row y to rgb, clipped to the image. 32-bit formats only.
void FillSpan(QImage& image, int32_t y, int32_t x0, int32_t x1, QRgb rgb);

// Where spans go: an image, and when a clip is given only the pixels within its boxes.
struct SpanTarget {
    QImage& image;
    const ChangedArea* clip = nullptr;

    void Fill(int32_t y, int32_t x0, int32_t x1, QRgb rgb) const;
    // Every device pixel of the box.
    void FillBox(const QRect& box, QRgb rgb) const;
};

// The device pixels a solid fill of the logical box (x, y, width, height) covers at the ratio:
// each edge at its device position rounded to the nearest pixel, as QPainter fills a rectangle.
QRect DeviceFillBox(int32_t x, int32_t y, int32_t width, int32_t height, qreal ratio);

// The ellipse inscribed in the logical box (x1, y1)-(x2, y2), right and bottom edges excluded:
// its inside in fill, then a ring penWidth logical pixels wide centred on its edge in pen. The
// edge runs through the centres of the box's outermost pixels; a pixel belongs to a shape when
// its centre does. Works in device pixels, so a ratio above 1 gives a finer edge.
void FillEllipse(const SpanTarget& target, qreal ratio, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2, int32_t penWidth, QRgb pen, QRgb fill);
// Exactly the device pixels FillEllipse of the same ellipse sets, as a box (rows above 0 too);
// empty when it sets none.
QRect EllipseBox(qreal ratio, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth);

}  // namespace galton
