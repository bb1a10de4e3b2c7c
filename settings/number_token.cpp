// SPDX-License-Identifier: MIT
// One token of the data file read as a signed 32-bit number.
#include "settings/number_token.h"

#include <cstddef>

namespace galton {
namespace {

// The digit's value in base 16, or -1; the caller rejects values at or above its base.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsX(char c) {
    return c == 'x' || c == 'X';
}

}  // namespace

std::optional<int32_t> ParseNumberToken(std::string_view token) noexcept {
    std::size_t i = 0;
    const std::size_t n = token.size();
    bool negative = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && (token[i] == '$' || IsX(token[i]))) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && token[i] == '0' && IsX(token[i + 1])) {
        hex = true;
        i += 2;
    }
    if (i == n) {
        return std::nullopt;  // empty, or a sign or prefix alone
    }

    const int base = hex ? 16 : 10;
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(token[i]);
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        // Checked per digit, so the value never grows past limit * 16 + 15 and cannot wrap.
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (magnitude > limit) {
            return std::nullopt;
        }
    }

    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative) {
        bits = 0u - bits;
    }
    return static_cast<int32_t>(bits);  // modular since C++20
}

}  // namespace galton
