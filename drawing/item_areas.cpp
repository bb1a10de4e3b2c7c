// SPDX-License-Identifier: MIT
// Places and device boxes of a frame's items.
#include "item_areas.h"

#include "colours.h"
#include "model/geometry.h"
#include "spans.h"

namespace galton {

TextPlace CounterPlace(const BoardState& board, Picture& canvas) {
    canvas.SetFontSize(12);
    const int32_t width = canvas.NumberWidth(board.BallsLeft);
    return TextPlace{Trunc((board.BoardWidth - width) / 2.0), Trunc(board.BoardHeight / 30.0),
                     width};
}

QRect BallArea(qreal ratio, int32_t penWidth, int32_t x, int32_t y) {
    return EllipseBox(ratio, x, y, x + kBallSize, y + kBallSize, penWidth);
}

// The pen's pixels outside the edge pixel, as Rectangle lays them.
QRect BoxArea(qreal ratio, int32_t penWidth, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    NormaliseBox(x1, y1, x2, y2);
    const int32_t before = (penWidth - 1) / 2;
    const int32_t after = penWidth / 2;
    return DeviceFillBox(x1 - before, y1 - before, x2 - x1 + before + after,
                         y2 - y1 + before + after, ratio);
}

}  // namespace galton
