// SPDX-License-Identifier: MIT
// The folder that holds the running program's executable, where dann.txt lies beside it.
#pragma once

#include <filesystem>
#include <optional>

namespace galton {

// The executable's folder as the operating system names it (bytes on Linux, UTF-16 on Windows),
// never converted through a locale or code page. Nothing when the system cannot tell; never an
// empty path and never the current folder.
std::optional<std::filesystem::path> ExecutableFolder();

}  // namespace galton
