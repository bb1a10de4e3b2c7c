// SPDX-License-Identifier: MIT
// The data file's bytes read in one piece, as the tests and the fuzzer hand them to the parser.
#pragma once

#include <string_view>

#include "settings/data_file.h"
#include "settings/data_file_parser.h"

namespace galton::testing {

// Reads the three numbers from the bytes. Looks at no byte after the third number.
inline DataFileRead ParseDataFile(std::string_view bytes) noexcept {
    DataFileParser parser;
    parser.Feed(bytes);
    parser.Finish();
    return parser.result();
}

}  // namespace galton::testing
