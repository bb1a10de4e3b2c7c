// SPDX-License-Identifier: MIT
// The data file dann.txt: three run settings (balls, cups, speed) read from the first of a list of
// folders that holds one (the user's own, then the program's).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace galton {

inline constexpr const char* kDataFileName = "dann.txt";

// Bytes the reader looks at before it gives up. Three numbers never need more; the bound only
// keeps a huge file (or a sparse one of a terabyte) from holding the window up.
inline constexpr std::size_t kDataFileReadLimit = std::size_t{64} << 20;

// The one message the window shows for any failure of the read, whatever it was.
inline constexpr const char* kDataFileMessage =
    "Файл dann.txt не найден! Проверьте существование файла в папке...";

struct DataFileRead {
    // How many of the three numbers were read (0..3); values[i] is valid for i < stored.
    int32_t stored = 0;
    // Balls, cups, speed in file order. A number missing at the end of the file reads as 0 and
    // counts as stored. Entries from `stored` on are 0.
    std::array<int32_t, 3> values{};
    // The file could not be opened or read, or the token after the stored ones was no number.
    bool failed = false;

    friend bool operator==(const DataFileRead&, const DataFileRead&) = default;
};

// Opens folder / "dann.txt" read-only and streams it through a fixed buffer. Anything that is not
// a regular file (missing, directory, FIFO, device) fails at once without being read.
DataFileRead ReadDataFile(const std::filesystem::path& folder) noexcept;

// Reads dann.txt from the first folder in which something of that name exists, and nothing from
// the folders after it. "Exists" means a directory entry, whatever it is: a directory, a file the
// user may not read or a link that points nowhere is that folder's file all the same, and fails
// as ReadDataFile fails on it, instead of quietly giving way to a file the user did not write.
// A folder that is missing, or is no directory, holds no file. Fails when no folder holds one.
DataFileRead ReadDataFileFrom(std::span<const std::filesystem::path> folders) noexcept;

}  // namespace galton
