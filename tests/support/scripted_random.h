// SPDX-License-Identifier: MIT
// Scripted decisions for deterministic model tests.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board.h"

namespace galton::testing {

// Returns the scripted draws in turn, repeating the last one forever.
// A draw below 5000 sends the ball right, 5000 and above left.
class ScriptedRandom {
  public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int32_t> draws) : draws_(std::move(draws)) {}

    void Reseed() {}
    int32_t Below(int32_t /*bound*/) {
        ++count_;
        if (draws_.empty()) {
            return 0;
        }
        const int32_t v = draws_[next_];
        if (next_ + 1 < draws_.size()) {
            ++next_;
        }
        return v;
    }
    int32_t count() const { return count_; }

  private:
    std::vector<int32_t> draws_;
    size_t next_ = 0;
    int32_t count_ = 0;
};

inline constexpr int32_t kRight = 0;
inline constexpr int32_t kLeft = 9999;

using ScriptedBoard = BasicBoard<ScriptedRandom>;

// A board of the given picture size and cup count with its geometry computed.
inline ScriptedBoard MakeBoard(int32_t w, int32_t h, int32_t cups,
                               std::vector<int32_t> draws = {}) {
    ScriptedBoard b{ScriptedRandom(std::move(draws))};
    b.CupCount = cups;
    b.Resize(w, h);
    return b;
}

}  // namespace galton::testing
