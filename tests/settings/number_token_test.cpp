// SPDX-License-Identifier: MIT
// A single token of the data file as a number: every accepted form and what is turned away.
#include "settings/number_token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace galton {
namespace {

// Feeds single tokens to ParseNumberToken and compares the optional it returns: one table pairs
// accepted spellings with their values, the other lists tokens that must give nullopt. Both tables
// lean on the two ends of the 32-bit range, where decimal and hexadecimal tokens behave
// differently.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct TokenCase {
    std::string_view token;
    std::optional<int32_t> expected;
};

// Decimal tokens must fit the signed range, while hexadecimal ones may fill all 32 bits and are
// taken as two's complement, so $FFFFFFFF is -1. Negating $80000000 wraps back to kMin. Leading
// zeros do not count towards either limit.
TEST(NumberToken, ReadsDecimalAndHexadecimalForms) {
    const TokenCase cases[] = {
        {"0", 0},
        {"50", 50},
        {"+50", 50},
        {"-5", -5},
        {"-0", 0},
        {"007", 7},
        {"-0000000000000000000000000000012", -12},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"$A", 10},
        {"$a", 10},
        {"xff", 255},
        {"XfF", 255},
        {"0x3", 3},
        {"0X1f", 31},
        {"$0000000000000000000000000000ff", 255},
        {"0x7FFFFFFF", kMax},
        {"$80000000", kMin},
        {"$FFFFFFFF", -1},
        {"$ffffffff", -1},
        {"+$A", 10},
        {"-$1", -1},
        {"-x10", -16},
        {"+X10", 16},
        {"-0x10", -16},
        {"+0Xa", 10},
        // The sign applies to the 32-bit value and wraps like it.
        {"-$FFFFFFFF", 1},
        {"-$80000000", kMin},
        {"-0x7FFFFFFF", -kMax},
    };
    for (const TokenCase& c : cases) {
        // EXPECT rather than ASSERT, so one wrong token does not hide the rest of the table.
        EXPECT_EQ(ParseNumberToken(c.token), c.expected) << "token \"" << c.token << '"';
    }
}

TEST(NumberToken, RejectsEverythingElse) {
    // The bytes EF BB BF and "50" are one token in two adjacent literals: joined, the escape \xBF
    // would swallow the digits after it, and a comma between them would list "50", which is
    // accepted.
    const std::string_view tokens[] = {
        "",
        "+",
        "-",
        "$",
        "x",
        "X",
        "0x",
        "0X",
        "+$",
        "-0x",
        "2147483648",
        "-2147483649",
        "00000000000000000002147483648",
        "99999999999999999999999999999999",  // past 64 bits as well
        "$100000000",
        "0x1FFFFFFFF",
        "$FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "-$100000000",
        "7a",
        "a7",
        "1.5",
        ".5",
        "50,7",
        "1e3",
        "--1",
        "+-1",
        "-+1",
        "$-1",
        "x+1",
        "1-",
        "00x1",
        "0xx1",
        "$$1",
        "$0x1",
        "$G",
        "0b1",
        "12!",
        "\xEF\xBB\xBF"
        "50",
        "5\xFF",
        "\xA0",
    };
    for (std::string_view token : tokens) {
        EXPECT_EQ(ParseNumberToken(token), std::nullopt) << "token \"" << token << '"';
    }
}

}  // namespace
}  // namespace galton
