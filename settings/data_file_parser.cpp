// SPDX-License-Identifier: MIT
// Incremental reader of the data file: bytes pushed in any chunks, three numbers out.
#include "settings/data_file_parser.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "settings/number_token.h"

namespace galton {
namespace {

constexpr unsigned char kCtrlZ = 26;
constexpr unsigned char kLastSeparator = 32;

// Where the run of separators other than Ctrl-Z that starts at `from` ends, give or take up to
// seven bytes: the scan goes eight bytes at a time and leaves the word that holds anything else
// to the byte loop. Megabytes of NULs or spaces between tokens then cost a few milliseconds.
std::size_t SkipSeparators(std::string_view bytes, std::size_t from) noexcept {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    while (bytes.size() - from >= sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + from, sizeof word);
        // A high bit for every byte above 32. A carry out of a byte happens only for bytes from
        // 161 up, which are flagged themselves, so no byte above 32 goes unflagged.
        const uint64_t above = ((word + kOnes * (127 - kLastSeparator)) | word) & kHighBits;
        // A high bit for a byte equal to 26 (the classic zero-byte test on word ^ 26...).
        const uint64_t ctrlZ = word ^ (kOnes * kCtrlZ);
        const uint64_t hasCtrlZ = (ctrlZ - kOnes) & ~ctrlZ & kHighBits;
        if ((above | hasCtrlZ) != 0) {
            break;
        }
        from += sizeof word;
    }
    return from;
}

}  // namespace

std::size_t DataFileParser::Feed(std::string_view chunk) noexcept {
    std::size_t used = 0;
    while (!done_ && used < chunk.size()) {
        if (token_length_ == 0) {
            used = SkipSeparators(chunk, used);
            if (used == chunk.size()) {
                break;
            }
        }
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

DataFileRead ParseDataFile(std::string_view bytes) noexcept {
    DataFileParser parser;
    parser.Feed(bytes);
    parser.Finish();
    return parser.result();
}

}  // namespace galton
