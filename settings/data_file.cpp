// Opening dann.txt safely and streaming it into the parser.
#include "settings/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "settings/data_file_parser.h"

namespace galton {
namespace {

// Closes the descriptor on every path out of the read.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// Large enough that the bound is reached in about a thousand reads.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

DataFileRead Failure() {
    DataFileRead result;
    result.failed = true;
    return result;
}

// What was read before the error stays read; the pending token is lost.
DataFileRead FailureAfter(const DataFileParser& parser) {
    DataFileRead result = parser.result();
    result.failed = true;
    return result;
}

DataFileRead ReadStream(int fd) {
    DataFileParser parser;
    std::array<char, kBufferSize> buffer;
    std::size_t seen = 0;  // bytes handed to the parser, at most kDataFileReadLimit
    while (!parser.done()) {
        // One byte beyond the bound is asked for, to tell a file that ends there from a longer one.
        const std::size_t wanted = std::min(buffer.size(), kDataFileReadLimit + 1 - seen);
        const ssize_t count = ::read(fd, buffer.data(), wanted);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FailureAfter(parser);
        }
        if (count == 0) {
            parser.Finish();
            break;
        }
        const std::size_t usable =
            std::min(static_cast<std::size_t>(count), kDataFileReadLimit - seen);
        parser.Feed({buffer.data(), usable});
        seen += usable;
        if (usable < static_cast<std::size_t>(count) && !parser.done()) {
            return FailureAfter(parser);  // the bound, and the numbers are not all there
        }
    }
    return parser.result();
}

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& folder) noexcept {
    try {
        const std::filesystem::path path = folder / kDataFileName;
        // Non-blocking so that a FIFO without a writer opens at once; the type check below then
        // turns away everything but a regular file before a single byte is read.
        const FileDescriptor file(
            ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (file.get() < 0) {
            return Failure();
        }
        struct stat status {};
        if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return Failure();
        }
        return ReadStream(file.get());
    } catch (...) {
        return Failure();  // only the path's allocation can throw
    }
}

}  // namespace galton
