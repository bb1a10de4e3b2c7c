// Opening dann.txt safely and streaming it into the parser.
#include "settings/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::size_t kBufferSize = 4096;

DataFileRead Failure() {
    DataFileRead result;
    result.failed = true;
    return result;
}

DataFileRead ReadStream(int fd) {
    DataFileParser parser;
    char buffer[kBufferSize];
    while (!parser.done()) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // What was read before the error stays read; the pending token is lost.
            DataFileRead result = parser.result();
            result.failed = true;
            return result;
        }
        if (count == 0) {
            parser.Finish();
        } else {
            parser.Feed({buffer, static_cast<std::size_t>(count)});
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
