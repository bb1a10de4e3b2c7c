// Reading dann.txt from a folder: regular files are read and left untouched, everything else
// fails at once, and no descriptor is left open.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data_file_print.h"
#include "data_folder_fixture.h"
#include "settings/data_file.h"

namespace galton {
namespace {

namespace fs = std::filesystem;

class DataFileReadTest : public testing::DataFolderTest {
  protected:
    void WriteDataFile(const std::string& bytes) const {
        std::ofstream out(DataFile(), std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

const DataFileRead kFailed{0, {}, true};

TEST_F(DataFileReadTest, ReadsARegularFile) {
    WriteDataFile("50\r\n7\r\n3\r\n");
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{3, {50, 7, 3}, false}));
}

TEST_F(DataFileReadTest, ShortAndMalformedFilesGiveWhatWasRead) {
    WriteDataFile("");
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{3, {0, 0, 0}, false}));
    WriteDataFile("50 7 x");
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{2, {50, 7, 0}, true}));
}

TEST_F(DataFileReadTest, MissingFileFails) {
    EXPECT_EQ(ReadDataFile(folder_), kFailed);
}

TEST_F(DataFileReadTest, MissingFolderFails) {
    EXPECT_EQ(ReadDataFile(folder_ / "no such folder"), kFailed);
}

// The second name has letters of no single code page: a path that went through one loses them.
TEST_F(DataFileReadTest, FolderWithNonAsciiNameAndTrailingSeparator) {
    for (const char8_t* name : {u8"Доска Гальтона", u8"Σανίδα Γκάλτον 板"}) {
        const fs::path sub = folder_ / name;
        fs::create_directory(sub);
        std::ofstream(sub / kDataFileName) << "9 8 4";
        EXPECT_EQ(ReadDataFile(fs::path(sub.native() + fs::path::value_type('/'))),
                  (DataFileRead{3, {9, 8, 4}, false}));
    }
}

TEST_F(DataFileReadTest, DirectoryNamedLikeTheFileFails) {
    fs::create_directory(DataFile());
    EXPECT_EQ(ReadDataFile(folder_), kFailed);
}

TEST_F(DataFileReadTest, LargeFileOfSeparatorsThenThreeNumbers) {
    // 3 MiB minus 3 bytes puts the first number across every power-of-two boundary up to 1 MiB,
    // so it is split between two reads whatever the buffer size.
    const std::size_t padding = (std::size_t{3} << 20) - 3;
    std::string bytes;
    bytes.reserve(padding + 16);
    const char separators[] = {' ', '\t', '\r', '\n', '\0', '\x1F', '\x01'};
    for (std::size_t i = 0; i < padding; ++i) {
        bytes += separators[i % sizeof separators];
    }
    bytes += "123456\n8\n4\nnot read";
    WriteDataFile(bytes);
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{3, {123456, 8, 4}, false}));
}

#ifdef _WIN32

TEST_F(DataFileReadTest, NeverWritesAReadOnlyFileNorLeavesAHandleOpen) {
    const std::string bytes = "50\r\n7\r\nx\r\n";
    WriteDataFile(bytes);
    fs::permissions(DataFile(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto old_time = fs::last_write_time(DataFile()) - std::chrono::hours(24 * 365);
    fs::last_write_time(DataFile(), old_time);
    DWORD handles_before = 0;
    ASSERT_NE(::GetProcessHandleCount(::GetCurrentProcess(), &handles_before), 0);

    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{2, {50, 7, 0}, true}));
    EXPECT_EQ(Contents(DataFile()), bytes);
    EXPECT_EQ(fs::last_write_time(DataFile()), old_time);
    fs::permissions(DataFile(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove(DataFile());
    fs::create_directory(DataFile());
    EXPECT_EQ(ReadDataFile(folder_), kFailed);
    fs::remove(DataFile());
    std::ofstream(DataFile()) << "1 2 3";
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{3, {1, 2, 3}, false}));

    DWORD handles_after = 0;
    ASSERT_NE(::GetProcessHandleCount(::GetCurrentProcess(), &handles_after), 0);
    EXPECT_EQ(handles_after, handles_before);
}

#else

// The lowest free descriptor; it moves up if a read leaves one open.
int LowestFreeDescriptor() {
    const int fd = ::dup(0);
    ::close(fd);
    return fd;
}

TEST_F(DataFileReadTest, FollowsASymlinkToARegularFile) {
    std::ofstream(folder_ / "real.txt") << "1 2 3";
    fs::create_symlink(folder_ / "real.txt", DataFile());
    EXPECT_EQ(ReadDataFile(folder_), (DataFileRead{3, {1, 2, 3}, false}));
}

// Each of these would block, never end or read garbage if it were opened and read like a file.
TEST_F(DataFileReadTest, AnythingButARegularFileFails) {
    struct NotAFile {
        const char* name;
        void (*make)(const fs::path& data_file, const fs::path& folder);
    };
    const NotAFile cases[] = {
        {"directory", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }},
        {"FIFO without a writer",
         [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"symlink to /dev/zero",
         [](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/zero", p); }},
        {"symlink to a directory",
         [](const fs::path& p, const fs::path& folder) {
             fs::create_directory_symlink(folder, p);
         }},
        {"dangling symlink",
         [](const fs::path& p, const fs::path& folder) { fs::create_symlink(folder / "gone", p); }},
    };
    for (const NotAFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(DataFile(), ignored);
        c.make(DataFile(), folder_);
        EXPECT_EQ(ReadDataFile(folder_), kFailed);
    }
}

TEST_F(DataFileReadTest, NeverWritesTheFile) {
    const std::string bytes = "50\n7\nx\n";
    WriteDataFile(bytes);
    ASSERT_EQ(::chmod(DataFile().c_str(), 0444), 0);
    const timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, DataFile().c_str(), old_times, 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(DataFile().c_str(), &before), 0);

    ReadDataFile(folder_);
    ReadDataFile(folder_);

    struct stat after {};
    ASSERT_EQ(::stat(DataFile().c_str(), &after), 0);
    EXPECT_EQ(Contents(DataFile()), bytes);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST_F(DataFileReadTest, ClosesTheFileOnEveryPath) {
    const int lowest = LowestFreeDescriptor();
    WriteDataFile("1 2 3");
    ReadDataFile(folder_);
    WriteDataFile("1 x");
    ReadDataFile(folder_);
    fs::remove(DataFile());
    fs::create_symlink("/dev/zero", DataFile());
    ReadDataFile(folder_);
    fs::remove(DataFile());
    fs::create_directory(DataFile());
    ReadDataFile(folder_);
    EXPECT_EQ(LowestFreeDescriptor(), lowest);
}

#endif

}  // namespace
}  // namespace galton
