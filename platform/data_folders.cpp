// SPDX-License-Identifier: MIT
// Where dann.txt is looked for: the user's configuration folder, then the executable's folder.
#include "data_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "executable_folder.h"

namespace galton {

std::optional<std::filesystem::path> UserDataFolder() {
    // The generic folder with the program's own name under it: what AppConfigLocation names for
    // an application called galton-board, while the application's name stays the executable's
    // (it is the caption of the message boxes).
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#ifndef _WIN32
    // The XDG base-directory rules ignore an XDG_CONFIG_HOME that is not absolute; Qt takes a
    // relative one as it is, which names no folder of this user's.
    if (QDir::isRelativePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
#endif
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        return std::nullopt;
    }
    return QFileInfo(config + QStringLiteral("/galton-board")).filesystemFilePath();
}

std::vector<std::filesystem::path> DataFolders() {
    std::vector<std::filesystem::path> folders;
    if (std::optional<std::filesystem::path> user = UserDataFolder()) {
        folders.push_back(std::move(*user));
    }
    folders.push_back(ExecutableFolder().value_or(std::filesystem::path("/nonexistent")));
    return folders;
}

}  // namespace galton
