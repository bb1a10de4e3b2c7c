// SPDX-License-Identifier: MIT
// Hostile data files: huge files stop at the read bound in bounded memory, and files of random
// bytes.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data_file_print.h"
#include "data_folder_fixture.h"
#include "settings/data_file.h"
#include "tests/support/parse_data_file.h"

namespace galton {
namespace {

namespace fs = std::filesystem;
using testing::ParseDataFile;

using HostileFilesTest = testing::DataFolderTest;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// dann.txt as head, then NUL bytes (a hole: no disk and no time to write) up to the offset, then
// tail. Returns false where the file system cannot hold a file that large.
bool WriteSparseFile(const fs::path& path, const std::string& head, off_t tailAt,
                     const std::string& tail) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
        ::ftruncate(fd, tailAt) == 0 &&
        ::pwrite(fd, tail.data(), tail.size(), tailAt) == static_cast<ssize_t>(tail.size());
    ::close(fd);
    return written;
}

struct BoundCase {
    const char* name;
    std::string head;
    off_t tailAt;
    std::string tail;
    DataFileRead expected;
};

TEST_F(HostileFilesTest, ReadingStopsAtTheBoundWithAFailure) {
    constexpr auto kBound = static_cast<off_t>(kDataFileReadLimit);
    const std::string numbers = "\t\r\n 77\n9\n4";
    const auto size = static_cast<off_t>(numbers.size());
    const DataFileRead all{3, {77, 9, 4}, false};
    const BoundCase cases[] = {
        {"ends at the bound", "", kBound - size, numbers, all},
        {"ends at the bound with a line end", "", kBound - size - 1, numbers + "\n", all},
        // The byte just past the bound tells whether the third number ends within it.
        {"ends at the bound, then a space", "", kBound - size, numbers + " ", all},
        {"ends at the bound, then a line end", "", kBound - size, numbers + "\n", all},
        {"ends at the bound, then Ctrl-Z", "", kBound - size, numbers + "\x1a", all},
        {"ends at the bound, then more", "", kBound - size, numbers + "\n5\n", all},
        {"reaches past the bound by a digit",
         "",
         kBound - size,
         numbers + "0",
         {2, {77, 9, 0}, true}},
        // The longest number the reader keeps whole (a 32nd byte cuts the token) may end at
        // the bound; a digit past it makes it one that reaches past the bound, not a token cut
        // there.
        {"31 digits ending at the bound", "", kBound - size - 30,
         "\t\r\n 77\n9\n" + std::string(30, '0') + "4", all},
        {"31 digits to the bound and one past it",
         "",
         kBound - size - 30,
         "\t\r\n 77\n9\n" + std::string(30, '0') + "40",
         {2, {77, 9, 0}, true}},
        {"two numbers at the bound, then a space",
         "",
         kBound - 5,
         "77\n9\n ",
         {2, {77, 9, 0}, true}},
        // The first byte past the bound is the third number: the two before it stay read.
        {"one byte past the bound", "", kBound - size + 1, numbers, {2, {77, 9, 0}, true}},
        {"200 MB of separators", "", off_t{200} << 20, numbers, {0, {}, true}},
        {"numbers before 200 MB", "50\n7\n", off_t{200} << 20, "3\n", {2, {50, 7, 0}, true}},
        {"a terabyte", "", off_t{1} << 40, numbers, {0, {}, true}},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!WriteSparseFile(DataFile(), c.head, c.tailAt, c.tail)) {
            ADD_FAILURE() << "could not write the sparse file";
            continue;
        }
        struct stat before = {};
        ASSERT_EQ(::stat(DataFile().c_str(), &before), 0);

        const long peakBefore = PeakResidentKiB();
        EXPECT_EQ(ReadDataFile(folder_), c.expected);
        EXPECT_LT(PeakResidentKiB() - peakBefore, 8 * 1024) << "the reader held the file in memory";

        struct stat after = {};
        ASSERT_EQ(::stat(DataFile().c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

TEST_F(HostileFilesTest, RandomBytesReadAsTheParserReadsThem) {
    std::mt19937 random(20261218u);
    for (int file = 0; file < 50; ++file) {
        std::string bytes(static_cast<size_t>(random() % 200000), '\0');
        // Mostly digits and separators, so that some files hold numbers before the noise.
        for (char& c : bytes) {
            const uint32_t r = random() % 4;
            c = static_cast<char>(r == 0 ? '0' + random() % 10 : r == 1 ? ' ' : random() % 256);
        }
        std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << bytes;
        const DataFileRead read = ReadDataFile(folder_);
        EXPECT_EQ(read, ParseDataFile(bytes)) << "file " << file;
        EXPECT_TRUE(read.failed || read.stored == 3) << "file " << file;
    }
}

}  // namespace
}  // namespace galton
