// SPDX-License-Identifier: MIT
// Incremental reader of the data file: bytes pushed in any chunks, three numbers out.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "settings/data_file.h"

namespace galton {

// Tokens are runs of bytes above 32, cut every kMaxTokenLength bytes; bytes 0..32 separate and
// byte 26 ends the file. Holds at most one token, so memory is fixed whatever the input.
class DataFileParser {
  public:
    static constexpr std::size_t kMaxTokenLength = 32;

    // Takes the next bytes of the file. Returns how many were used: all of them until the read
    // is done, then fewer; bytes after the end (third number, failure, Ctrl-Z) are not looked at.
    std::size_t Feed(std::string_view chunk) noexcept;

    // The file has no more bytes: ends the pending token and reads missing numbers as 0.
    void Finish() noexcept;

    // Whether the byte ends a pending token rather than belongs to it (separators and Ctrl-Z).
    static constexpr bool EndsToken(unsigned char byte) { return byte <= 32; }

    bool done() const { return done_; }
    const DataFileRead& result() const { return result_; }

  private:
    void EndToken() noexcept;
    void EndOfFile() noexcept;

    DataFileRead result_;
    std::array<char, kMaxTokenLength> token_{};
    std::size_t token_length_ = 0;
    bool done_ = false;
};

}  // namespace galton
