// SPDX-License-Identifier: MIT
// The executable's folder on Windows: the module's own file name, in UTF-16 as the system keeps it.
#include <windows.h>

#include <string>

#include "executable_folder.h"

namespace galton {

std::optional<std::filesystem::path> ExecutableFolder() {
    // The wide call: the ANSI one would turn a name the code page lacks into question marks.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        if (name.size() >= 32768) {  // longer than any path the system allows
            return std::nullopt;
        }
        name.resize(name.size() * 2);  // cut off: ask again with more room
    }
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (folder.empty() || !folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace galton
