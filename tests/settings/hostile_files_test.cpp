// Hostile data files: a 200 MB file read in bounded memory, and files of random bytes.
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

namespace galton {
namespace {

namespace fs = std::filesystem;

using HostileFilesTest = testing::DataFolderTest;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(HostileFilesTest, TwoHundredMegabytesOfSeparatorsReadInBoundedMemory) {
    // A sparse file: 200 MB of NUL bytes, which separate tokens, then the three numbers.
    constexpr off_t kPadding = off_t{200} << 20;
    const std::string tail = "\t\r\n 77\n9\n4\n";
    {
        const int fd = ::open(DataFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kPadding), 0);
        ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kPadding),
                  static_cast<ssize_t>(tail.size()));
        ::close(fd);
    }
    struct stat before {};
    ASSERT_EQ(::stat(DataFile().c_str(), &before), 0);

    const long peakBefore = PeakResidentKiB();
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{3, {77, 9, 4}, false}));
    EXPECT_LT(PeakResidentKiB() - peakBefore, 8 * 1024) << "the reader held the file in memory";

    struct stat after {};
    ASSERT_EQ(::stat(DataFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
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
