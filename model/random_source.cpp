// SPDX-License-Identifier: MIT
// Clock seeding for the decision generator.
#include "random_source.h"

#include <chrono>

namespace galton {

void ClockSeededRandom::Reseed() {
    if (fixedSeed_) {
        engine_.seed(*fixedSeed_);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32)};
    engine_.seed(seq);
}

}  // namespace galton
