// SPDX-License-Identifier: MIT
// The command line, parsed with QCommandLineParser before QApplication exists, so that --help and
// --version work where no display can be opened.
#include "command_line.h"

#include <QCommandLineParser>
#include <cstdio>

namespace galton {
namespace {

// Kept as UTF-8 because of the Cyrillic names in it; ParseCommandLine decodes it once and uses it
// both as the help text and after each error message.
constexpr const char* kUsage =
    "Usage: galton-board [options]\n"
    "A Galton board (Доска Гальтона): balls drop through a triangle of pegs into 5 to 10 cups.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the program's name and version and exit.\n"
    "\n"
    "Qt's own options work as in every Qt program, among them -platform NAME, -style NAME,\n"
    "-stylesheet FILE, -display DISPLAY, -qwindowgeometry GEOMETRY and -reverse.\n"
    "\n"
    "The data file dann.txt (balls, cups, speed) is read by the menu command\n"
    "Файл -> Читать данные: from the user's configuration folder (~/.config/galton-board/,\n"
    "%LOCALAPPDATA%\\galton-board\\ on Windows), and where there is none, from the program's\n"
    "folder.\n"
    "\n"
    "Exit status: 0 when the window closes, or after --help and --version; 1 when no display\n"
    "can be opened; 2 for an unknown option or argument.\n";

// Qt's options as QGuiApplication and QApplication take them, with or without a value. They are
// accepted here only to be let through; QApplication applies them.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",   "qwindowgeometry",
    "qwindowicon", "qwindowtitle",    "session",       "display",  "geometry",
    "style",    "stylesheet",         "qmljsdebugger", "dialogs",  "fontengine",
};
// These take no value, so the argument after one of them is parsed on its own.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

}  // namespace

// The checks run from errors to requests: "--help extra" is an error with status 2, and --help
// together with --version shows the help.
CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform); so "-platform" is one option, not
    // eight single-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Declared as ordinary options, so that the parser only records them and the answer is
    // composed below.
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue) {
        // The value's name is what makes the option take a value: in "-platform offscreen" the
        // second word belongs to the option. Without it that word would be a positional argument
        // and be refused below.
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(),
                                            QStringLiteral("value")));
    }
    for (const char* name : kQtFlags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

    const QString usage = QString::fromUtf8(kUsage);
    // Unlike process(), parse() neither prints nor exits; it returns false for an unknown option
    // or a missing value and leaves the reason in errorText().
    if (!parser.parse(arguments)) {
        return {CommandLine::Action::Error,
                QStringLiteral("galton-board: ") + parser.errorText() + QStringLiteral("\n") +
                    usage};
    }
    // No positional arguments are declared, and the parser does not object to them by itself. The
    // first one is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        return {CommandLine::Action::Error,
                QStringLiteral("galton-board: Unexpected argument '") +
                    parser.positionalArguments().front() + QStringLiteral("'.\n") + usage};
    }
    if (parser.isSet(help)) {
        return {CommandLine::Action::Help, usage};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Action::Version,
                QStringLiteral("galton-board ") + QStringLiteral(GALTON_VERSION) +
                    QStringLiteral("\n")};
    }
    // The default is Run with no text.
    return {};
}

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    // A decoded copy is parsed, so argc and argv stay as they were for QApplication.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    // The parser takes the first element as the program's name, so an argc of 0 still needs one to
    // stand in that place.
    if (arguments.isEmpty()) {
        arguments.append(QStringLiteral("galton-board"));
    }
    const CommandLine line = ParseCommandLine(arguments);
    if (line.action == CommandLine::Action::Run) {
        return std::nullopt;
    }
    const bool error = line.action == CommandLine::Action::Error;
    std::FILE* out = error ? stderr : stdout;
    // The temporary byte array lives until the end of this statement, long enough for fputs to
    // read it. The text goes out in the local encoding, the one the arguments were decoded from.
    std::fputs(line.text.toLocal8Bit().constData(), out);
    // Pushes the text out here, so it does not depend on how the caller ends the program.
    std::fflush(out);
    return error ? 2 : 0;
}

}  // namespace galton
