// SPDX-License-Identifier: MIT
// The program: one main window and its message loop, until the window closes.
#include <QApplication>
#include <cstdio>
#include <optional>

#include "command_line.h"
#include "platform_start.h"
#include "scale_check.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = galton::AnswerCommandLine(argc, argv)) {
        return *status;
    }
    galton::KeepAccessibilityBridgeOn();
    // Until the window is shown, a platform that cannot start, or cannot show it, ends the program
    // with its cause.
    std::optional<galton::PlatformStartGuard> guard(std::in_place, galton::ProgramName(argc, argv));
    QApplication app(argc, argv);
    // An absurd scale factor leaves a screen with no logical size: said as such, before the
    // check for a screen would call it none.
    if (const auto line = galton::UnusableScaleLine(galton::ProgramName(argc, argv))) {
        std::fprintf(stderr, "%s\n", line->c_str());
        return 1;
    }
    guard->EnsureStarted();

    galton::TForm1 form;
    form.show();
    guard->EnsureShown();
    guard.reset();
    return QApplication::exec();
}
