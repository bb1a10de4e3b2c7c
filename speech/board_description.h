// SPDX-License-Identifier: MIT
// What the picture area says to a screen reader: the board's state in plain Russian words.
#pragma once

#include <QString>
#include <cstdint>

#include "model/board_state.h"

namespace galton {

// The run in one sentence: going (TimerPeriod > 0), ended (no run, balls in the cups), stopped
// before its end (the board cleared since, as the caller knows) or not begun.
QString RunState(const BoardState& board, bool stopped = false);

// The board as a sighted user reads it: the run's state, the balls left in the funnel and every
// cup's count from left to right. For example:
// "Опыт идёт. В воронке 37 шаров. В стаканах слева направо: 0, 3, 12, 9, 2, 0."
QString BoardDescription(const BoardState& board, bool stopped = false);

// The word for "ball" after the number n: 1, 21 шар; 2-4, 22 шара; 0, 5-20, 111 шаров.
QString BallsWord(int64_t n);

}  // namespace galton
