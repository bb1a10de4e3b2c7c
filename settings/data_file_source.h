// SPDX-License-Identifier: MIT
// An opened data file: a regular file, read-only, read in chunks. One implementation per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace galton {

class DataFileSource {
  public:
    // Opens path read-only, sharing it with other readers (and, on Windows, writers and deleters).
    // Anything that is not a regular file (missing, directory, FIFO, device) gives nothing, without
    // a byte being read; a FIFO without a writer does not block.
    static std::optional<DataFileSource> Open(const std::filesystem::path& path) noexcept;

    DataFileSource(DataFileSource&& other) noexcept;
    DataFileSource& operator=(DataFileSource&&) = delete;
    DataFileSource(const DataFileSource&) = delete;
    DataFileSource& operator=(const DataFileSource&) = delete;
    ~DataFileSource();  // closes the file

    // Reads up to size bytes into buffer: the count read, 0 at the end of the file, -1 on error.
    std::ptrdiff_t Read(char* buffer, std::size_t size) noexcept;

  private:
    explicit DataFileSource(std::intptr_t handle) : handle_(handle) {}
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t handle_ = kClosed;  // a descriptor, or a HANDLE on Windows
};

}  // namespace galton
