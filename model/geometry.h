// SPDX-License-Identifier: MIT
// Board geometry: the grid the balls move on, derived from the picture size and the cup count.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board_state.h"

namespace galton {

// The settings' limits: the data file's cup count and speed are kept within them.
inline constexpr int32_t kMinCups = 5;
inline constexpr int32_t kMaxCups = 10;
inline constexpr int32_t kMinSpeed = 1;
inline constexpr int32_t kMaxSpeed = 5;

constexpr int32_t CupsWithinLimits(int32_t cups) {
    return std::clamp(cups, kMinCups, kMaxCups);
}
constexpr int32_t SpeedWithinLimits(int32_t speed) {
    return std::clamp(speed, kMinSpeed, kMaxSpeed);
}

// The board keeps this many pixels clear of the picture's left, right and bottom edges: the
// leftmost wall stands on x = kMargin and the floor on y = height - kMargin.
inline constexpr int32_t kMargin = 30;

// x of column a's centre line; a ball centred on it has X = ColumnX - kBallHalf.
constexpr int32_t ColumnX(int32_t stepX, int32_t column) {
    return kMargin + column * stepX;
}

// x of wall i: the left wall of cup i, and for i = CupCount the right wall of the last cup.
// So cup j lies between WallX(j) and WallX(j + 1), its middle on column 2j + 1.
constexpr int32_t WallX(int32_t stepX, int32_t i) {
    return 2 * i * stepX + kMargin;
}

// y of the floor the cups stand on, for a picture h pixels high.
constexpr int32_t FloorY(int32_t h) {
    return h - kMargin;
}

// y of the top of a cup's count, written just below the floor.
constexpr int32_t CountTop(int32_t h) {
    return FloorY(h) + 4;
}

// The picture area is never made smaller than this: the least size at which StepX >= 12 and
// StepY >= 8 for every cup count within the limits, so every ball position falls into a move
// window.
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

// The cup an arriving ball whose box has its left edge at x is counted in: (x - kMargin) over
// 2 StepX, truncated. Outside 0 .. CupCount - 1 for x beyond the outer walls.
inline int32_t CupIndexAt(int32_t stepX, int32_t x) {
    return Trunc((x - kMargin) / (2.0 * stepX));
}

// Lower edge of the funnel neck for a picture h pixels high.
int32_t NeckBottomFor(int32_t h);

// Base line of the count bars for a picture h pixels high (h - 33 once h >= 33), just above the
// floor.
int32_t BarBaseFor(int32_t h);

// Sets PegTop, StepX, StepY, CupTop and BarBase from BoardWidth, BoardHeight and CupCount.
void ComputeGeometry(BoardState& board);

// Most ball slots in play at once for a cup count: Trunc(2 * CupCount / 3), within the pool.
int32_t MaxActiveSlots(int32_t cupCount);

// Timer period in ms for a speed level 1..5; 0 (stopped) for any other level.
int32_t TimerPeriodForSpeed(int32_t speed);

}  // namespace galton
