// Horizontal runs of device pixels written straight into a QImage, and ellipses made of them.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>

namespace galton {

// Orders the box's corners so that x1 <= x2 and y1 <= y2; false when the box holds no pixel.
bool NormaliseBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

// Sets device pixels x0 .. x1 - 1 of row y to rgb, clipped to the image. 32-bit formats only.
void FillSpan(QImage& image, int32_t y, int32_t x0, int32_t x1, QRgb rgb);

// The ellipse inscribed in the logical box (x1, y1)-(x2, y2), right and bottom edges excluded:
// its inside in fill, then a ring penWidth logical pixels wide centred on its edge in pen. The
// edge runs through the centres of the box's outermost pixels; a pixel belongs to a shape when
// its centre does. Works in device pixels, so a ratio above 1 gives a finer edge.
void FillEllipse(QImage& image, qreal ratio, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 int32_t penWidth, QRgb pen, QRgb fill);

}  // namespace galton
