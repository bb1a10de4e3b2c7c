// SPDX-License-Identifier: MIT
// The user's own folder for the data file, as the base-directory rules name it.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>

#include "platform/data_folders.h"
#include "tests/support/scoped_environment.h"

namespace galton::testing {
namespace {

// XDG_CONFIG_HOME counts only as an absolute path; empty, relative or unset, it is ~/.config.
TEST(UserDataFolderTest, FollowsTheBaseDirectoryRules) {
    QTemporaryDir home;
    const ScopedEnvironment homeVariable("HOME", QFile::encodeName(home.path()));
    const QString absolute = home.path() + QStringLiteral("/elsewhere");
    const QString standard = home.path() + QStringLiteral("/.config/galton-board");
    struct Case {
        const char* name;
        std::optional<QString> value;  // nullopt: unset
        QString folder;
    };
    const Case cases[] = {
        {"absolute", absolute, absolute + QStringLiteral("/galton-board")},
        {"unset", std::nullopt, standard},
        {"empty", QString(), standard},
        {"relative", QStringLiteral("config"), standard},
        {"dot-relative", QStringLiteral("./.config"), standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment variable(
            "XDG_CONFIG_HOME", c.value ? std::optional(QFile::encodeName(*c.value)) : std::nullopt);
        EXPECT_EQ(UserDataFolder(),
                  std::filesystem::path(QFile::encodeName(c.folder).toStdString()));
    }
}

}  // namespace
}  // namespace galton::testing
