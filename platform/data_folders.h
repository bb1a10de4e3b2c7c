// SPDX-License-Identifier: MIT
// The folders N6Click looks in for dann.txt, in order: the user's own, then the program's.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace galton {

// The program's folder in the user's configuration (~/.config/galton-board on Linux,
// %LOCALAPPDATA%\galton-board on Windows): the data file every user may edit. An empty or
// relative XDG_CONFIG_HOME counts as unset (~/.config). Nothing when the system names no absolute
// configuration folder, so the current folder is never asked.
std::optional<std::filesystem::path> UserDataFolder();

// The user's folder (where there is one), then the executable's. Where the system cannot name the
// executable's folder, a path that is no folder takes its place: the read then fails with its
// message instead of falling back on the current folder.
std::vector<std::filesystem::path> DataFolders();

}  // namespace galton
