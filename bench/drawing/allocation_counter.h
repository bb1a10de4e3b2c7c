// SPDX-License-Identifier: MIT
// Counts heap allocations made through the global operator new in this executable.
#pragma once

#include <cstdint>

namespace galton::bench {

// Allocations since the program started.
int64_t AllocationCount();

}  // namespace galton::bench
