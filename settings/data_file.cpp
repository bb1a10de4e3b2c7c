// SPDX-License-Identifier: MIT
// Reading dann.txt: streaming the opened file into the parser, within the bound.
#include "settings/data_file.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "settings/data_file_parser.h"
#include "settings/data_file_source.h"

namespace galton {
namespace {

// Large enough that the bound is reached in about a thousand reads.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

DataFileRead Failure() {
    DataFileRead result;
    result.failed = true;
    return result;
}

// What was read before the error stays read; the pending token is lost.
DataFileRead FailureAfter(const DataFileParser& parser) {
    DataFileRead result = parser.result();
    result.failed = true;
    return result;
}

DataFileRead ReadStream(DataFileSource& file) {
    DataFileParser parser;
    std::array<char, kBufferSize> buffer;
    std::size_t seen = 0;  // bytes handed to the parser, at most kDataFileReadLimit
    while (!parser.done()) {
        // One byte beyond the bound is asked for: it tells a file that ends there from a longer
        // one, and a number that ends at the bound from one that goes on past it.
        const std::size_t wanted = std::min(buffer.size(), kDataFileReadLimit + 1 - seen);
        const std::ptrdiff_t count = file.Read(buffer.data(), wanted);
        if (count < 0) {
            return FailureAfter(parser);
        }
        if (count == 0) {
            parser.Finish();
            break;
        }
        const std::size_t usable =
            std::min(static_cast<std::size_t>(count), kDataFileReadLimit - seen);
        parser.Feed({buffer.data(), usable});
        seen += usable;
        if (usable < static_cast<std::size_t>(count) && !parser.done()) {
            // The byte past the bound still ends a number that lies wholly within it; a token
            // byte there would make the number reach past the bound.
            const char next = buffer[usable];
            if (DataFileParser::EndsToken(static_cast<unsigned char>(next))) {
                parser.Feed({&next, 1});
            }
            if (!parser.done()) {
                return FailureAfter(parser);  // the bound, and the numbers are not all there
            }
        }
    }
    return parser.result();
}

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& folder) noexcept {
    try {
        std::optional<DataFileSource> file = DataFileSource::Open(folder / kDataFileName);
        if (!file) {
            return Failure();
        }
        return ReadStream(*file);
    } catch (...) {
        return Failure();  // only the path's allocation can throw
    }
}

DataFileRead ReadDataFileFrom(std::span<const std::filesystem::path> folders) noexcept {
    for (const std::filesystem::path& folder : folders) {
        try {
            // symlink_status, so a dangling link counts as there; only "no such entry" (also a
            // folder missing on the way) passes on. Any other error leaves the read to fail.
            std::error_code error;
            const auto status = std::filesystem::symlink_status(folder / kDataFileName, error);
            if (status.type() == std::filesystem::file_type::not_found) {
                continue;
            }
        } catch (...) {
            return Failure();  // only the path's allocation can throw
        }
        return ReadDataFile(folder);
    }
    return Failure();
}

}  // namespace galton
