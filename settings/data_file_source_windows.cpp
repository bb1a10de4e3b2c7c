// SPDX-License-Identifier: MIT
// Opening dann.txt on Windows: the UTF-16 path as it is, a type check before any read.
#include <windows.h>

#include <utility>

#include "settings/data_file_source.h"

namespace galton {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

std::optional<DataFileSource> DataFileSource::Open(const std::filesystem::path& path) noexcept {
    // The wide name, never through the ANSI code page. FILE_FLAG_BACKUP_SEMANTICS is left out,
    // so a folder does not open at all. Others may read, write and delete the file meanwhile, as
    // on Linux: an editor or a spreadsheet that holds it open for writing (sharing it) does not
    // make it "not found".
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    DataFileSource source(reinterpret_cast<std::intptr_t>(file));
    // Devices (CON, NUL, COM1) and pipes are of another type; a disk file may still be a folder
    // reached through a reparse point, which its attributes tell.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(file, &information) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return source;
}

DataFileSource::DataFileSource(DataFileSource&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)) {}

DataFileSource::~DataFileSource() {
    if (handle_ != kClosed) {
        ::CloseHandle(AsHandle(handle_));
    }
}

std::ptrdiff_t DataFileSource::Read(char* buffer, std::size_t size) noexcept {
    // ReadFile takes a 32-bit count; the caller reads on until the end anyway.
    const DWORD wanted = size > 0x40000000U ? 0x40000000U : static_cast<DWORD>(size);
    DWORD count = 0;
    if (::ReadFile(AsHandle(handle_), buffer, wanted, &count, nullptr) == 0) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(count);
}

}  // namespace galton
