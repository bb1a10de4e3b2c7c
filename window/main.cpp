// SPDX-License-Identifier: MIT
// The program: one main window and its message loop, until the window closes.
#include <QApplication>
#include <filesystem>
#include <optional>

#include "command_line.h"
#include "form1.h"
#include "platform_start.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = galton::AnswerCommandLine(argc, argv)) {
        return *status;
    }
    std::optional<galton::PlatformStartGuard> guard(
        std::in_place, galton::NoDisplayLine(std::filesystem::path(argv[0]).filename().string()));
    QApplication app(argc, argv);
    guard.reset();

    galton::TForm1 form;
    form.show();
    return QApplication::exec();
}
