// SPDX-License-Identifier: MIT
// What the picture area says to a screen reader: the board's state in plain Russian words.
#pragma once

#include <QString>

#include "model/board_state.h"

namespace galton {

// The board as a sighted user reads it: whether a run is going (TimerPeriod > 0), has ended (no
// run, balls in the cups) or has not begun; the balls left in the funnel; every cup's count from
// left to right. For example:
// "Опыт идёт. В воронке 37 шаров. В стаканах слева направо: 0, 3, 12, 9, 2, 0."
QString BoardDescription(const BoardState& board);

}  // namespace galton
