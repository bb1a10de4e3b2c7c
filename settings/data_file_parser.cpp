// SPDX-License-Identifier: MIT
// Incremental reader of the data file: bytes pushed in any chunks, three numbers out.
#include "settings/data_file_parser.h"

#include <cstdint>
#include <optional>

#include "settings/number_token.h"

namespace galton {
namespace {

constexpr unsigned char kCtrlZ = 26;

}  // namespace

std::size_t DataFileParser::Feed(std::string_view chunk) noexcept {
    std::size_t used = 0;
    while (!done_ && used < chunk.size()) {
        // Unsigned, so bytes from 128 up are token bytes and not taken for separators.
        const auto byte = static_cast<unsigned char>(chunk[used]);
        ++used;
        if (byte == kCtrlZ) {
            Finish();
        } else if (EndsToken(byte)) {
            if (token_length_ > 0) {
                EndToken();
            }
        } else {
            token_[token_length_++] = static_cast<char>(byte);
            if (token_length_ == kMaxTokenLength) {
                EndToken();
            }
        }
    }
    return used;
}

void DataFileParser::Finish() noexcept {
    if (!done_ && token_length_ > 0) {
        EndToken();
    }
    if (!done_) {
        EndOfFile();
    }
}

void DataFileParser::EndToken() noexcept {
    const std::optional<int32_t> number = ParseNumberToken({token_.data(), token_length_});
    token_length_ = 0;
    if (!number) {
        result_.failed = true;
        done_ = true;
        return;
    }
    result_.values[static_cast<std::size_t>(result_.stored)] = *number;
    ++result_.stored;
    done_ = result_.stored == static_cast<int32_t>(result_.values.size());
}

void DataFileParser::EndOfFile() noexcept {
    // The numbers still missing read as 0; their entries already are 0.
    result_.stored = static_cast<int32_t>(result_.values.size());
    done_ = true;
}

}  // namespace galton
