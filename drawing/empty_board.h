// SPDX-License-Identifier: MIT
// The empty board and the funnel counter, which the board and every frame show.
#pragma once

#include <QRect>

#include "drawing/picture.h"
#include "model/board_state.h"

namespace galton {

// DrawBoard's painting, with the geometry DrawBoard has just computed: the funnel, the pegs,
// the cup walls and the floor on the whole canvas. Leaves the 5-pixel pen on it.
void PaintEmptyBoard(const BoardState& board, Picture& canvas);

// The number of balls still in the funnel, at the top middle of the given picture, yellow on
// grey in the counts' font.
void DrawCounter(const BoardState& board, Picture& canvas);
// The device pixels DrawCounter would change on the canvas, as a box. Sets the counts' font.
QRect CounterArea(const BoardState& board, Picture& canvas);

}  // namespace galton
