// SPDX-License-Identifier: MIT
// One token of the data file read as a signed 32-bit number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace galton {

// An optional sign, then decimal digits or a prefix ("$", "x", "X", "0x", "0X") and hexadecimal
// digits in either case; leading zeros allowed. Decimal must fit int32_t. Hexadecimal may reach
// FFFFFFFF and is taken as a 32-bit two's-complement value before the sign is applied, negation
// wrapping modulo 2^32 (so $FFFFFFFF is -1, -$FFFFFFFF is 1, -$80000000 is INT32_MIN).
// Anything else, the empty token included, is no number.
std::optional<int32_t> ParseNumberToken(std::string_view token) noexcept;

}  // namespace galton
