// SPDX-License-Identifier: MIT
// Opening dann.txt on POSIX systems: a descriptor, a type check before any read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "settings/data_file_source.h"

namespace galton {

std::optional<DataFileSource> DataFileSource::Open(const std::filesystem::path& path) noexcept {
    // Non-blocking so that a FIFO without a writer opens at once; the type check below then turns
    // away everything but a regular file before a single byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    DataFileSource source(fd);
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return source;
}

DataFileSource::DataFileSource(DataFileSource&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)) {}

DataFileSource::~DataFileSource() {
    if (handle_ != kClosed) {
        ::close(static_cast<int>(handle_));
    }
}

std::ptrdiff_t DataFileSource::Read(char* buffer, std::size_t size) noexcept {
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(handle_), buffer, size);
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

}  // namespace galton
