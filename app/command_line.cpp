// SPDX-License-Identifier: MIT
// The command line, parsed with QCommandLineParser before QApplication exists, so that --help and
// --version work where no display can be opened.
#include "command_line.h"

#include <QCommandLineParser>
#include <cstdio>

#include "model/geometry.h"

namespace galton {
namespace {

// Turns the argument list into one of four outcomes: run, help, version or error.
// AnswerCommandLine converts argv, passes it to ParseCommandLine and prints the text that comes
// back, or returns nothing so that the window can start. One table of Qt's options feeds the
// parser, the option lists in the help text and the check of values written with '=', so a new row
// takes effect in all three. Nothing here changes argv, so Qt's options are still there for
// QApplication.
constexpr const char* kUsageHead =
    "Usage: galton-board [options]\n"
    "A Galton board (Доска Гальтона): balls drop through a triangle of pegs into %1 to %2 cups.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the program's name and version and exit.\n"
    "\n";

// Appended without arg(), unlike the head, so the percent signs in the Windows path are printed as
// they stand.
constexpr const char* kUsageTail =
    "\n"
    "The data file dann.txt (balls, cups, speed) is read by the menu command\n"
    "Файл -> Читать данные: from the user's configuration folder (~/.config/galton-board/,\n"
    "%LOCALAPPDATA%\\galton-board\\ on Windows), and where there is none, from the program's\n"
    "folder.\n"
    "\n"
    "Exit status: 0 when the window closes, or after --help and --version; 1 when no display\n"
    "can be opened; 2 for an unknown option or argument.\n";

// Qt 6's own command-line options (QGuiApplication, QApplication and the xcb platform), as the Qt
// in use reads them: tests/app/qt_options.sh hands each to Qt and sees which it takes. The
// program lets them through; QApplication applies them. -qdebug and -qdevel Qt takes and ignores.
constexpr QtOption kQtOptions[] = {
    {"platform", "NAME", false, false},
    {"platformpluginpath", "PATH", false, false},
    {"platformtheme", "NAME", false, false},
    {"plugin", "NAME", false, false},
    {"qwindowgeometry", "GEOMETRY", false, false},
    {"qwindowicon", "FILE", false, false},
    {"qwindowtitle", "TITLE", false, false},
    {"session", "ID", false, false},
    {"style", "NAME", true, false},
    {"stylesheet", "FILE", true, false},
    {"qmljsdebugger", "SETTINGS", true, false},
    {"reverse", nullptr, false, false},
    {"widgetcount", nullptr, false, false},
    {"testability", nullptr, false, false},
    {"qdebug", nullptr, false, false},
    {"qdevel", nullptr, false, false},
    {"display", "DISPLAY", false, true},
    {"name", "NAME", false, true},
    {"visual", "ID", false, true},
    {"geometry", "GEOMETRY", false, true},
    {"title", "TITLE", false, true},
    {"icon", "FILE", false, true},
    {"dograb", nullptr, false, true},
    {"nograb", nullptr, false, true},
};

// "-platform NAME", "-reverse", or with '=': "-style=NAME".
QString Written(const QtOption& option, QChar beforeValue) {
    QString text = QLatin1Char('-') + QLatin1String(option.name);
    // A flag has no value, so beforeValue goes unused for it.
    if (option.value != nullptr) {
        text += beforeValue + QLatin1String(option.value);
    }
    return text;
}

// The options that `chosen` picks, comma-separated, in lines of at most 80 characters indented
// by two.
template <typename Choice>
QString OptionLines(Choice chosen, QChar beforeValue) {
    QString lines;
    // One space here and one at the front of each item make the indent of two.
    QString line = QStringLiteral(" ");
    for (const QtOption& option : kQtOptions) {
        if (!chosen(option)) {
            continue;
        }
        const QString item = QLatin1Char(' ') + Written(option, beforeValue) + QLatin1Char(',');
        // The count includes the item's leading space and its comma. In the first list -platform
        // NAME to -plugin NAME bring the line to 78; -qwindowgeometry GEOMETRY needs 27 more, so
        // it opens the next line.
        if (line.size() + item.size() > 80) {
            lines += line + QLatin1Char('\n');
            line = QStringLiteral(" ");
        }
        line += item;
    }
    // Drops the comma after the last item; lines broken earlier keep theirs.
    line.chop(1);
    return lines + line + QLatin1Char('\n');
}

QString Usage() {
    // An option can be listed twice: -style is in the first list with a space and in the last with
    // '='.
    return QString::fromUtf8(kUsageHead).arg(kMinCups).arg(kMaxCups) +
           QStringLiteral("Qt's own options are handed to Qt, as in every Qt program:\n") +
           OptionLines([](const QtOption& o) { return !o.x11; }, QLatin1Char(' ')) +
           QStringLiteral("and on X11:\n") +
           OptionLines([](const QtOption& o) { return o.x11; }, QLatin1Char(' ')) +
           QStringLiteral("A value follows as the next argument; Qt also reads these with '=':\n") +
           OptionLines([](const QtOption& o) { return o.joined; }, QLatin1Char('=')) +
           QString::fromUtf8(kUsageTail);
}

// Matches the whole name, case included, without dashes or value. The result points into the
// static table, so it stays valid; nullptr means the option is not one of Qt's, as with "help".
const QtOption* FindQtOption(QStringView name) {
    for (const QtOption& option : kQtOptions) {
        if (name == QLatin1String(option.name)) {
            return &option;
        }
    }
    return nullptr;
}

// "-platform=offscreen" for an option Qt reads only as "-platform offscreen", which Qt would
// ignore as an argument of the program's own: the line that says how to write it, or nothing.
QString JoinedValueError(const QStringList& arguments) {
    // Starts past the program's path and stops at "--", after which nothing is an option.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1Char('-'))) {
            continue;
        }
        const QStringView name =
            QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // For "-platform=offscreen" the name part is "platform=offscreen" and equals is 8, so
        // "platform" is looked up.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QtOption* option = FindQtOption(equals < 0 ? name : name.left(equals));
        if (option == nullptr || option->value == nullptr) {
            continue;
        }
        if (equals < 0) {
            // In "-title -style=x" the second argument is the title, so it must not be examined as
            // an option.
            ++i;  // its value, whatever it looks like
        } else if (!option->joined) {
            // Both values go into one arg() call, so a "%1" inside the user's value is not
            // replaced in turn.
            return QStringLiteral(
                       "galton-board: Qt reads the value of -%1 only as the next "
                       "argument: -%1 %2")
                .arg(QLatin1String(option->name), name.mid(equals + 1));
        }
    }
    return {};
}

}  // namespace

std::span<const QtOption> QtOptions() {
    return kQtOptions;
}

// Errors are looked for before help and version, so "--help" beside an unknown option still ends
// as an error. With both help and version given, help wins.
CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform); so "-platform" is one option, not
    // eight single-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& option : kQtOptions) {
        // A value name makes the parser take the next argument as the option's value; without it
        // that argument would count as positional and be refused below.
        parser.addOption(option.value != nullptr
                             ? QCommandLineOption(QString::fromLatin1(option.name), QString(),
                                                  QString::fromLatin1(option.value))
                             : QCommandLineOption(QString::fromLatin1(option.name)));
    }

    const QString usage = Usage();
    // parse() reports failure to the caller, where process() would print and exit by itself and
    // needs an application object.
    if (!parser.parse(arguments)) {
        return {CommandLine::Action::Error, QStringLiteral("galton-board: ") + parser.errorText() +
                                                QStringLiteral("\n") + usage};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {CommandLine::Action::Error, QStringLiteral("galton-board: Unexpected argument '") +
                                                parser.positionalArguments().front() +
                                                QStringLiteral("'.\n") + usage};
    }
    // The parser accepts '=' for every option with a value, so this has to be checked apart from
    // it.
    if (const QString error = JoinedValueError(arguments); !error.isEmpty()) {
        return {CommandLine::Action::Error, error + QStringLiteral("\n") + usage};
    }
    if (parser.isSet(help)) {
        return {CommandLine::Action::Help, usage};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Action::Version, QStringLiteral("galton-board ") +
                                                  QStringLiteral(GALTON_VERSION) +
                                                  QStringLiteral("\n")};
    }
    // The defaults stand for Run with no text.
    return {};
}

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    // argc may be 0, yet the parser expects the program's name first and fails on an empty list.
    if (arguments.isEmpty()) {
        arguments.append(QStringLiteral("galton-board"));
    }
    const CommandLine line = ParseCommandLine(arguments);
    if (line.action == CommandLine::Action::Run) {
        return std::nullopt;
    }
    const bool error = line.action == CommandLine::Action::Error;
    std::FILE* out = error ? stderr : stdout;
    // The text already ends in a line feed, and fputs adds none. The converted bytes live until
    // the end of this statement, long enough for the call.
    std::fputs(line.text.toLocal8Bit().constData(), out);
    std::fflush(out);
    return error ? 2 : 0;
}

}  // namespace galton
