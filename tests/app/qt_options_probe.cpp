// SPDX-License-Identifier: MIT
// Shows which command-line arguments the Qt in use takes: makes the QApplication with the
// arguments given and prints, one a line, those Qt left in argv. With --list alone it prints the
// program's own table of Qt's options instead (name, "value" or "flag", "joined" or "spaced"),
// with --plugins the folder of Qt's plugins.
#include <QApplication>
#include <QLibraryInfo>
#include <cstdio>
#include <string_view>

#include "app/command_line.h"

int main(int argc, char* argv[]) {
    const std::string_view first = argc == 2 ? argv[1] : "";
    if (first == "--list") {
        for (const galton::QtOption& option : galton::QtOptions()) {
            std::printf("%s %s %s\n", option.name, option.value != nullptr ? "value" : "flag",
                        option.joined ? "joined" : "spaced");
        }
        return 0;
    }
    if (first == "--plugins") {
        std::printf("%s\n", qPrintable(QLibraryInfo::path(QLibraryInfo::PluginsPath)));
        return 0;
    }
    const QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    return 0;
}
