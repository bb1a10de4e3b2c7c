// SPDX-License-Identifier: MIT
// The program's command line: --help and --version answered before any window system is opened,
// everything else Qt's own options (-platform, -style, ...), which QApplication then takes.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace galton {

// What the command line asks for. Run: start the window (Qt's options left in place for
// QApplication); Help and Version: print text on standard output, status 0; Error: print text on
// standard error, status 2.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text;  // what to print, ending in a line feed; empty for Run
};

// One of the options Qt itself reads from the command line, which the program hands on to it.
struct QtOption {
    const char* name;   // without its dash: "platform"
    const char* value;  // what its value is, as the help names it; nullptr for a flag
    bool joined;        // Qt reads "-name=value" as well as "-name value"
    bool x11;           // read by the xcb platform only
};

// Every option Qt 6 reads: QGuiApplication's and QApplication's on every platform, and those of
// the xcb platform on X11 (where another platform ignores them).
std::span<const QtOption> QtOptions();

// arguments[0] is the program's path. Needs no QCoreApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// Parses argv and prints what it asks for. The exit status when the program should end now
// (help, version, a wrong option), nothing when the window is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace galton
