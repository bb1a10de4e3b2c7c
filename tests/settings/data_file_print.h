// SPDX-License-Identifier: MIT
// Readable test output for a read result.
#pragma once

#include <ostream>

#include "settings/data_file.h"

namespace galton {

inline void PrintTo(const DataFileRead& read, std::ostream* os) {
    *os << "{stored " << read.stored << ", values " << read.values[0] << ' ' << read.values[1]
        << ' ' << read.values[2] << (read.failed ? ", failed}" : ", ok}");
}

}  // namespace galton
