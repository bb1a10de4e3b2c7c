// SPDX-License-Identifier: MIT
// Places and device boxes of a frame's items.
#include "item_areas.h"

#include <cmath>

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

// The circle's spans lie within the device pixels its logical box touches.
QRect BallArea(qreal ratio, int32_t x, int32_t y) {
    const auto x1 = static_cast<int32_t>(std::floor(x * ratio));
    const auto y1 = static_cast<int32_t>(std::floor(y * ratio));
    const auto x2 = static_cast<int32_t>(std::ceil((x + kBallSize) * ratio));
    const auto y2 = static_cast<int32_t>(std::ceil((y + kBallSize) * ratio));
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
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
