// SPDX-License-Identifier: MIT
// Counts heap allocations made through the global operator new in the program that links it.
#pragma once

#include <cstdint>

namespace galton::testing {

// Allocations since the program started, by any thread. Linking this replaces every form of the
// global operator new and delete; Qt's allocations through new are counted too, malloc calls
// inside libraries are not.
int64_t AllocationCount();

}  // namespace galton::testing
