// SPDX-License-Identifier: MIT
// Board geometry: the grid the balls move on, derived from the picture size and the cup count.
#pragma once

#include <cmath>
#include <cstdint>

#include "board_state.h"

namespace galton {

// The picture area is never made smaller than this: the least size at which StepX >= 12 and
// StepY >= 8 for every cup count from 5 to 10, so every ball position falls into a move window.
inline constexpr int32_t kMinBoardWidth = 300;
inline constexpr int32_t kMinBoardHeight = 313;

// Below these steps the stepping rules no longer classify every position; the geometry never
// goes below them, so even a tiny picture cannot stall a ball or divide by zero.
inline constexpr int32_t kMinStepX = 12;
inline constexpr int32_t kMinStepY = 8;

// A floating-point quotient or product stored as an integer: truncated toward zero.
inline int32_t Trunc(double value) {
    return static_cast<int32_t>(std::trunc(value));
}

// Lower edge of the funnel neck for a picture h pixels high.
int32_t NeckBottomFor(int32_t h);

// Base line of the count bars for a picture h pixels high (h - 33 once h >= 33).
int32_t BarBaseFor(int32_t h);

// Sets PegTop, StepX, StepY, CupTop and BarBase from BoardWidth, BoardHeight and CupCount.
void ComputeGeometry(BoardState& board);

// Most ball slots in play at once for a cup count: Trunc(2 * CupCount / 3), within the pool.
int32_t MaxActiveSlots(int32_t cupCount);

// Timer period in ms for a speed level 1..5; 0 (stopped) for any other level.
int32_t TimerPeriodForSpeed(int32_t speed);

}  // namespace galton
