// SPDX-License-Identifier: MIT
// Where the items of a frame lie, and the boxes of device pixels they may cover.
#pragma once

#include <QRect>
#include <cstdint>

#include "drawing/picture.h"
#include "model/board_state.h"

namespace galton {

// The funnel counter's text: its top-left corner and width in the 12-point font, which it sets
// on the canvas.
struct TextPlace {
    int32_t x, y, width;
};
TextPlace CounterPlace(const BoardState& board, Picture& canvas);

// Device boxes that hold every pixel the item sets.
// A ball whose box has its top-left at (x, y), outlined with the given pen width.
QRect BallArea(qreal ratio, int32_t penWidth, int32_t x, int32_t y);
// A filled rectangle with its outline of the given pen width, the box (x1, y1)-(x2, y2).
QRect BoxArea(qreal ratio, int32_t penWidth, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace galton
