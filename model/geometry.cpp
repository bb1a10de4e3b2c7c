// SPDX-License-Identifier: MIT
// Board geometry formulas; every floating quotient is truncated toward zero.
#include "geometry.h"

#include <algorithm>

namespace galton {

int32_t NeckBottomFor(int32_t h) {
    return Trunc(h / 16.0) + 40;
}

int32_t BarBaseFor(int32_t h) {
    return Trunc(FloorY(h) - 2.5);
}

void ComputeGeometry(BoardState& board) {
    const int32_t w = board.BoardWidth;
    const int32_t h = board.BoardHeight;
    // A board needs at least two cups for its rows; the settings' limits keep more anyway.
    const int32_t cups = std::max(board.CupCount, 2);

    board.PegTop = NeckBottomFor(h);
    board.PegTop = board.PegTop + 80;
    board.StepX = std::max(Trunc(((w - 2 * kMargin) / 2.0) / cups), kMinStepX);
    board.StepY = std::max(Trunc(((FloorY(h) - board.PegTop) / 2.0) / (cups - 1)), kMinStepY);
    board.CupTop = (cups - 1) * board.StepY + board.PegTop + kBallSize;
    board.BarBase = BarBaseFor(h);
}

int32_t MaxActiveSlots(int32_t cupCount) {
    return std::clamp(Trunc(2.0 * cupCount / 3.0), 0, kSlotCount);
}

int32_t TimerPeriodForSpeed(int32_t speed) {
    switch (speed) {
        case 1:
            return 480;
        case 2:
            return 300;
        case 3:
            return 180;
        case 4:
            return 120;
        case 5:
            return 60;
        default:
            return 0;
    }
}

}  // namespace galton
