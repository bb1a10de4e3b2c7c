// SPDX-License-Identifier: MIT
// The production board, compiled once for every user of the model.
#include "board.h"

namespace galton {

template class BasicBoard<ClockSeededRandom>;

}  // namespace galton
