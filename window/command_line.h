// SPDX-License-Identifier: MIT
// The program's command line: --help and --version answered before any window system is opened,
// everything else Qt's own options (-platform, -style, ...), which QApplication then takes.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace galton {

// What the command line asks for. Run: start the window (Qt's options left in place for
// QApplication); Help and Version: print text on standard output, status 0; Error: print text on
// standard error, status 2.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text;  // what to print, ending in a line feed; empty for Run
};

// arguments[0] is the program's path. Needs no QCoreApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// Parses argv and prints what it asks for. The exit status when the program should end now
// (help, version, a wrong option), nothing when the window is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace galton
