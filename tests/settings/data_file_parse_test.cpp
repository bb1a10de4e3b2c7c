// SPDX-License-Identifier: MIT
// The data file's bytes to three numbers: separators, Ctrl-Z, the 32-byte cut, failures, and the
// incremental parser giving the same result however the bytes are split.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data_file_print.h"
#include "settings/data_file.h"
#include "settings/data_file_parser.h"
#include "tests/support/parse_data_file.h"

namespace galton {
namespace {

using namespace std::string_literals;
using testing::ParseDataFile;

// Stored is 3 even when the bytes hold fewer numbers, because running out of input counts as zeros
// and not as a failure: "50" alone gives Ok(50, 0, 0).
DataFileRead Ok(int32_t balls, int32_t cups, int32_t speed) {
    return {3, {balls, cups, speed}, false};
}

// A failed read keeps the numbers before the bad token and counts only those. The list may hold
// three values at most, the size of the values array.
DataFileRead FailedAfter(std::initializer_list<int32_t> stored) {
    DataFileRead read;
    read.failed = true;
    for (int32_t v : stored) {
        // The old count is the index and then grows, so FailedAfter({50, 7}) fills slots 0 and 1
        // and leaves stored at 2.
        read.values[static_cast<std::size_t>(read.stored++)] = v;
    }
    return read;
}

// Feeds the bytes split at `at`, then byte by byte, and checks both against the one-piece read.
void ExpectSameWhenSplit(std::string_view bytes, const DataFileRead& whole) {
    // The bound is inclusive, so the first and last rounds feed one empty piece. substr at size()
    // is valid and gives an empty view.
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        DataFileParser parser;
        parser.Feed(bytes.substr(0, at));
        parser.Feed(bytes.substr(at));
        // In "50" no byte marks the end of the number; only this call tells the parser that
        // nothing follows.
        parser.Finish();
        EXPECT_EQ(parser.result(), whole) << "split at " << at;
    }
    DataFileParser parser;
    for (char c : bytes) {
        // The view points at the loop variable, which is gone by the next round, so the parser has
        // to carry a partial token in its own storage.
        parser.Feed({&c, 1});
    }
    parser.Finish();
    EXPECT_EQ(parser.result(), whole) << "byte by byte";
}

struct FileCase {
    const char* name;
    // A std::string can hold NUL bytes, but a plain literal converted to one stops at the first
    // NUL; the row with NULs therefore needs the s suffix.
    std::string bytes;
    DataFileRead expected;
};

// Parentheses pick the count-and-character constructor; braces would be taken as a list of two
// characters.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(DataFileParse, FileContentsTable) {
    // Literals are broken after an escape such as \x1A because a hex escape swallows every hex
    // digit that follows. The long rows show the 32-byte cut: 31 zeros and "12" split into a token
    // worth 1 and a token "2", giving 1, 2, 0. 40 zeros and "5" give 32 zeros, then eight zeros
    // and the 5, so 0, 5, 0. 33 ones fail because the first 32 already exceed 32 bits.
    const FileCase cases[] = {
        // The reader's side of the results table; the limits are applied by the window.
        {"empty", "", Ok(0, 0, 0)},
        {"50 alone", "50", Ok(50, 0, 0)},
        {"50 and 7", "50\n7\n", Ok(50, 7, 0)},
        {"three lines", "50\n7\n3\n", Ok(50, 7, 3)},
        {"line ends, tabs, blank lines", "\r\n\r\n\t50\r\n\n\n7\t\t 3\r\n\r\n", Ok(50, 7, 3)},
        {"out of the limits", "50 12 9", Ok(50, 12, 9)},
        {"negative and zeros", "-5 0 0", Ok(-5, 0, 0)},
        {"sign and prefixes", "+50 $A 0x3", Ok(50, 10, 3)},
        {"Ctrl-Z after the first", "50\x1A 7 3", Ok(50, 0, 0)},
        {"Ctrl-Z right after digits",
         "50\x1A"
         "7 3",
         Ok(50, 0, 0)},
        {"Ctrl-Z inside a number",
         "5\x1A"
         "0 7 3",
         Ok(5, 0, 0)},
        {"Ctrl-Z first",
         "\x1A"
         "50 7 3",
         Ok(0, 0, 0)},
        {"Ctrl-Z after a bad token", "50 x\x1A", FailedAfter({50})},
        {"NUL bytes",
         "\0\0"
         "50\0"
         "7\0\0\0"
         "3\0"s,
         Ok(50, 7, 3)},
        {"control bytes separate, DEL does not",
         "\x01"
         "50\x1F"
         "7 \x7F",
         FailedAfter({50, 7})},
        {"the rest after the third is ignored", "1 2 3 4 x 1.5 \xEF\xBB\xBF", Ok(1, 2, 3)},
        {"leading zeros", "0050 007 $0003", Ok(50, 7, 3)},
        // Failures keep what came before.
        {"50, 7 and a letter", "50\n7\nx\n", FailedAfter({50, 7})},
        {"third joined to letters", "1 2 3abc", FailedAfter({1, 2})},
        {"letters first", "abc 1 2", FailedAfter({})},
        {"digits then letters", "7a 1 2", FailedAfter({})},
        {"fraction", "1.5 7 3", FailedAfter({})},
        {"comma-joined", "50,7 3", FailedAfter({})},
        {"sign alone", "- 50 7 3", FailedAfter({})},
        {"prefix alone", "50 $ 7", FailedAfter({50})},
        {"out of range", "2147483648 7 3", FailedAfter({})},
        {"extremes", "2147483647 -2147483648 $FFFFFFFF", Ok(2147483647, -2147483647 - 1, -1)},
        {"hex past 32 bits", "50 7 $100000000", FailedAfter({50, 7})},
        {"byte-order mark first",
         "\xEF\xBB\xBF"
         "50\n7\n3\n",
         FailedAfter({})},
        {"high byte is no separator",
         "50\xA0"
         "7 3",
         FailedAfter({})},
        // A run longer than 32 bytes is cut into 32-byte tokens.
        {"33 digits", Repeat('1', 33), FailedAfter({})},
        {"64 digits", Repeat('1', 64), FailedAfter({})},
        {"32 zeros then 5", Repeat('0', 32) + "5", Ok(0, 5, 0)},
        {"40 zeros then 5", Repeat('0', 40) + "5", Ok(0, 5, 0)},
        {"64 zeros then 7", Repeat('0', 64) + " 7", Ok(0, 0, 7)},
        {"cut after 32 bytes exactly", Repeat('0', 31) + "12", Ok(1, 2, 0)},
        {"two full tokens", Repeat('0', 31) + "1" + Repeat('0', 31) + "2", Ok(1, 2, 0)},
        {"cut leaves letters", Repeat('0', 31) + "7a", FailedAfter({7})},
        {"cut after a sign", "-" + Repeat('0', 31) + "5", Ok(0, 5, 0)},
        {"cut inside 0x leaves the x prefix", Repeat('0', 31) + "0x1", Ok(0, 1, 0)},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileRead read = ParseDataFile(c.bytes);
        EXPECT_EQ(read, c.expected);
        // The split runs are compared with the one-piece read, not with the table, so they test
        // only that splitting changes nothing.
        ExpectSameWhenSplit(c.bytes, read);
    }
}

TEST(DataFileParse, EveryByteUpTo32SeparatesExceptCtrlZ) {
    for (int b = 0; b <= 32; ++b) {
        if (b == 26) {
            continue;
        }
        // Doubling the separator also checks that a run of them yields no empty token.
        const std::string sep(2, static_cast<char>(b));
        EXPECT_EQ(ParseDataFile(sep + "1" + sep + "2" + sep + "3" + sep), Ok(1, 2, 3))
            << "byte " << b;
    }
    // The counter is an int because a char could not reach 255 where char is signed, and the loop
    // would not end.
    for (int b = 33; b <= 255; ++b) {
        // A digit would just lengthen the number: "1" and '0' make a valid 10.
        if (b >= '0' && b <= '9') {
            continue;
        }
        EXPECT_TRUE(ParseDataFile("1" + std::string(1, static_cast<char>(b)) + " 2 3").failed)
            << "byte " << b;
    }
}

TEST(DataFileParse, LongSeparatorRunsEndAtTheFirstOtherByte) {
    // Every byte value at every place in a long run of separators is seen for what it is.
    for (const char filler : {'\0', ' ', '\n'}) {
        for (int b = 0; b <= 255; ++b) {
            for (std::size_t at = 0; at < 24; ++at) {
                // The space before 7 keeps a byte placed last, at 23, from joining that number.
                std::string bytes = Repeat(filler, 24) + " 7 8 9";
                bytes[at] = static_cast<char>(b);
                // Any other byte above 32 stands as a token of its own, which is no number, even
                // for '-' or '$'; nothing has been stored by then.
                DataFileRead expected = FailedAfter({});
                if (b == 26) {
                    expected = Ok(0, 0, 0);
                } else if (b <= 32) {
                    expected = Ok(7, 8, 9);
                } else if (b >= '0' && b <= '9') {
                    // The digit becomes the first number and pushes 9 out: '4' gives 4, 7, 8.
                    expected = Ok(b - '0', 7, 8);
                }
                // An assertion that stops at the first mismatch keeps the output readable over 3 *
                // 256 * 24 = 18432 inputs.
                ASSERT_EQ(ParseDataFile(bytes), expected)
                    << "byte " << b << " at " << at << " among " << int{filler};
            }
        }
    }
}

TEST(DataFileParse, StopsLookingAfterTheEnd) {
    struct StopCase {
        std::string_view bytes;
        // Bytes that Feed reports as consumed, including the one that ended the parse. In "1 x 3"
        // that is 4: the bad token is judged only at the space after it.
        std::size_t used;
    };
    const StopCase cases[] = {
        {"1 2 3 rest of a long file", 6},  // the separator that ends the third number
        {"7\x1A"
         "junk",
         2},
        {"1 x 3", 4},
    };
    for (const StopCase& c : cases) {
        DataFileParser parser;
        EXPECT_EQ(parser.Feed(c.bytes), c.used) << c.bytes;
        EXPECT_TRUE(parser.done());
        // A finished parser takes nothing more, so a caller can stop reading the file.
        EXPECT_EQ(parser.Feed("more bytes"), 0u);
        const DataFileRead before = parser.result();
        // Finish on a parser that is already done must leave the result as it was.
        parser.Finish();
        EXPECT_EQ(parser.result(), before);
    }
}

}  // namespace
}  // namespace galton
