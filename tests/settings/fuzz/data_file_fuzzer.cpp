// SPDX-License-Identifier: MIT
// libFuzzer target: the data file parser must not crash, must keep its result's invariants, and
// must give the same result however the bytes are split into chunks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/data_file.h"
#include "settings/data_file_parser.h"
#include "tests/support/parse_data_file.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// A small generator seeded from the input, so a failing input replays the same chunk sizes.
class SplitMix64 {
  public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

  private:
    uint64_t state_;
};

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const galton::DataFileRead whole = galton::testing::ParseDataFile(bytes);

    Check(whole.stored >= 0 && whole.stored <= 3);
    Check(whole.failed == (whole.stored < 3));
    for (auto i = static_cast<std::size_t>(whole.stored); i < whole.values.size(); ++i) {
        Check(whole.values[i] == 0);
    }

    // Where the parser stops, the bytes before it decide the result alone.
    galton::DataFileParser once;
    const std::size_t used = once.Feed(bytes);
    Check(used <= size);
    Check(used == size || once.done());
    if (once.done()) {
        Check(galton::testing::ParseDataFile(bytes.substr(0, used)) == whole);
    }

    SplitMix64 random(Fnv1a(bytes));
    galton::DataFileParser chunked;
    std::size_t at = 0;
    while (at < size) {
        // Mostly short chunks, so tokens straddle them; sometimes large ones.
        const uint64_t r = random.Next();
        const std::size_t limit = (r & 7) == 0 ? 4096 : 40;
        const std::size_t length = 1 + static_cast<std::size_t>((r >> 3) % limit);
        const std::string_view chunk = bytes.substr(at, length);
        const std::size_t taken = chunked.Feed(chunk);
        Check(taken == chunk.size() || chunked.done());
        at += chunk.size();
    }
    chunked.Finish();
    Check(chunked.result() == whole);
    return 0;
}
