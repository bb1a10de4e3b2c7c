// SPDX-License-Identifier: MIT
// The executable's folder on Linux: the kernel's own link to the running file, read as bytes.
#include <unistd.h>

#include <string>

#include "executable_folder.h"

namespace galton {

std::optional<std::filesystem::path> ExecutableFolder() {
    std::string target(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2);  // cut off: ask again with more room
    }
    // A file deleted while it runs reads "<path> (deleted)"; its folder is still the right one.
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty() || !folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace galton
