// SPDX-License-Identifier: MIT
// The generator behind the left-or-right decisions at the pegs.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace galton {

// Uniform draws from a Mersenne twister, seeded from the clock at construction and at every
// Reseed (each Start). A fixed seed makes every Reseed repeat the same sequence, for tests.
class ClockSeededRandom {
  public:
    ClockSeededRandom() { Reseed(); }
    explicit ClockSeededRandom(uint32_t fixedSeed) : fixedSeed_(fixedSeed) { Reseed(); }

    void Reseed();

    // Uniform integer in 0 .. bound - 1; bound > 0.
    int32_t Below(int32_t bound) {
        return std::uniform_int_distribution<int32_t>(0, bound - 1)(engine_);
    }

  private:
    std::optional<uint32_t> fixedSeed_;
    std::mt19937 engine_;
};

}  // namespace galton
