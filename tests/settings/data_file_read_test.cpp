// SPDX-License-Identifier: MIT
// Reading dann.txt from a folder: regular files are read and left untouched, everything else
// fails at once, and no descriptor is left open.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <array>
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

// A file another handle holds open: read unless that handle shares nothing (Windows then refuses
// every other opening, error 32), whether it writes meanwhile and whether it lets others delete.
TEST_F(DataFileReadTest, ReadsAFileAnotherHandleHoldsOpenWhenItShares) {
    struct Case {
        const char* name;
        DWORD access;
        DWORD sharing;
        DataFileRead expected;
    };
    const Case cases[] = {
        {"no sharing", GENERIC_READ, 0, kFailed},
        {"writing, read and write sharing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
         DataFileRead{3, {77, 7, 1}, false}},
        {"writing, read, write and delete sharing", GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         DataFileRead{3, {77, 7, 1}, false}},
    };
    WriteDataFile("77\r\n7\r\n1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HANDLE other = ::CreateFileW(DataFile().c_str(), c.access, c.sharing, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        EXPECT_EQ(ReadDataFile(folder_), c.expected);
        ::CloseHandle(other);
    }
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
    struct stat before = {};
    ASSERT_EQ(::stat(DataFile().c_str(), &before), 0);

    ReadDataFile(folder_);
    ReadDataFile(folder_);

    struct stat after = {};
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

// The user's folder first, then the program's: the first folder with an entry named dann.txt
// decides, whatever that entry turns out to be.
class DataFilePlacesTest : public testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::create_directory(user());
        fs::create_directory(program());
        std::ofstream(program() / kDataFileName) << "20 9 5";
    }
    fs::path user() const { return folder_ / "user"; }
    fs::path program() const { return folder_ / "program"; }
    DataFileRead Read() const {
        const fs::path places[] = {user(), program()};
        return ReadDataFileFrom(places);
    }
    // Read() as a user who is not root: root reads a file of mode 0 all the same, so as root the
    // read runs in a child that has become nobody, with the folders opened to it.
    DataFileRead ReadAsAUser() const {
        if (::geteuid() != 0) {
            return Read();
        }
        for (const fs::path& folder : {folder_, user(), program()}) {
            ::chmod(folder.c_str(), 0755);
        }
        int channel[2];
        if (::pipe(channel) != 0) {
            ADD_FAILURE() << "pipe";
            return {};
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            const uid_t nobody = 65534;
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                ::_exit(1);
            }
            const DataFileRead read = Read();
            ::_exit(::write(channel[1], &read, sizeof read) == sizeof read ? 0 : 1);
        }
        ::close(channel[1]);
        DataFileRead read;
        const bool got = ::read(channel[0], &read, sizeof read) == sizeof read;
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's read";
        return read;
    }
};

TEST_F(DataFilePlacesTest, TheUsersFileWinsAndTheProgramsIsTheFallback) {
    EXPECT_EQ(Read(), (DataFileRead{3, {20, 9, 5}, false}));
    std::ofstream(user() / kDataFileName) << "500 7 4";
    EXPECT_EQ(Read(), (DataFileRead{3, {500, 7, 4}, false}));
    // A malformed user's file is read as far as it goes; the program's does not step in.
    std::ofstream(user() / kDataFileName) << "60 x";
    EXPECT_EQ(Read(), (DataFileRead{1, {60, 0, 0}, true}));
    // A link to a regular file is read through, as the package's link beside the program is.
    fs::remove(user() / kDataFileName);
    std::ofstream(folder_ / "elsewhere.txt") << "7 6 3";
    fs::create_symlink(folder_ / "elsewhere.txt", user() / kDataFileName);
    EXPECT_EQ(Read(), (DataFileRead{3, {7, 6, 3}, false}));
}

TEST_F(DataFilePlacesTest, NoUsersFolderOrNoFileAnywhere) {
    fs::remove(user());
    EXPECT_EQ(Read(), (DataFileRead{3, {20, 9, 5}, false}));
    // The user's "folder" is a file: it holds no dann.txt.
    std::ofstream(user()) << "not a folder";
    EXPECT_EQ(Read(), (DataFileRead{3, {20, 9, 5}, false}));
    fs::remove(program() / kDataFileName);
    EXPECT_EQ(Read(), kFailed);
    EXPECT_EQ(ReadDataFileFrom({}), kFailed);
}

// A user's entry that cannot be read is reported, not passed over for the program's file: the
// user sees the message about the file they wrote instead of a board they did not ask for.
TEST_F(DataFilePlacesTest, AUsersEntryThatIsNoReadableFileFailsWithoutFallingBack) {
    struct Entry {
        const char* name;
        void (*make)(const fs::path& data_file);
    };
    const Entry cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"over the bound",
         [](const fs::path& p) {
             std::ofstream(p) << "1";
             fs::resize_file(p, kDataFileReadLimit + 1);  // a sparse run of NULs after "1"
         }},
        {"unreadable file",
         [](const fs::path& p) {
             std::ofstream(p) << "1 2 3";
             ASSERT_EQ(::chmod(p.c_str(), 0), 0);
         }},
    };
    for (const Entry& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path entry = user() / kDataFileName;
        std::error_code ignored;
        fs::remove(entry, ignored);
        c.make(entry);
        const DataFileRead read = ReadAsAUser();
        EXPECT_TRUE(read.failed);
        EXPECT_NE(read.values, (std::array<int32_t, 3>{20, 9, 5}));
    }
}

#endif  // _WIN32

}  // namespace
}  // namespace galton
