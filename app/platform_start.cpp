// SPDX-License-Identifier: MIT
// Starting the window system: where it cannot start, the true cause on standard error and exit
// status 1 instead of Qt's abort.
#include "platform_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/library_packages.h"

namespace galton {
namespace {

// A message as the handler received it; the context's strings are copied, as they need not
// outlive the call.
struct HeldMessage {
    QtMsgType type;
    std::optional<std::string> file, function, category;
    int line;
    QString text;
};

std::optional<std::string> Copy(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

const char* Pointer(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

// Plain globals: a message handler is a function pointer and cannot carry state of its own.
// Messages may come from any thread Qt starts on the way.
std::mutex heldMutex;
std::vector<HeldMessage> held;
std::string program;
QtMessageHandler previous = nullptr;

std::vector<HeldMessage> TakeHeld() {
    std::vector<HeldMessage> messages;
    const std::lock_guard lock(heldMutex);
    messages.swap(held);
    return messages;
}

void PassOn(const HeldMessage& m) {
    const QMessageLogContext context(Pointer(m.file), m.line, Pointer(m.function),
                                     Pointer(m.category));
    if (previous != nullptr) {
        previous(m.type, context, m.text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
    }
}

// What the platform plugins say when there is no display to talk to (xcb; Wayland).
bool SaysNoDisplay(const QString& text) {
    return text.startsWith(QLatin1String("could not connect to display")) ||
           text.contains(QLatin1String("Failed to create wl_display"));
}

// Which Debian package holds a platform plugin that was not found, where the plugin is not in
// Qt's base libraries.
QString PackageOfPlugin(const QString& name) {
    if (name.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("qt6-wayland");
    }
    return {};
}

// Loads the named platform plugin once more to learn why it does not load: the loader's message,
// or nothing when no such file is found or it loads after all.
QString PluginLoadError(const QString& name, const QString& folder) {
    QStringList folders;
    if (!folder.isEmpty()) {
        folders << folder;
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    for (const QString& dir : folders) {
        const QStringList files =
            QDir(dir).entryList({QStringLiteral("*q") + name + QStringLiteral(".*")}, QDir::Files);
        for (const QString& file : files) {
            if (!QLibrary::isLibrary(file)) {
                continue;
            }
            QLibrary library(QDir(dir).filePath(file));
            if (library.load()) {
                library.unload();
                return {};
            }
            return library.errorString();
        }
    }
    return {};
}

// The program's own last line: what failed, and why, as far as Qt's messages tell, else the cause
// the caller knows; nothing when they say there is no display.
std::optional<std::string> Cause(const std::vector<HeldMessage>& messages, QString cause,
                                 const char* failure) {
    static const QRegularExpression notFound(
        QStringLiteral(R"re(Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression notLoaded(
        QStringLiteral(R"re(Could not load the Qt platform plugin "([^"]*)" in "([^"]*)")re"));
    for (const HeldMessage& m : messages) {
        if (SaysNoDisplay(m.text)) {
            return std::nullopt;
        }
        if (const QRegularExpressionMatch match = notFound.match(m.text); match.hasMatch()) {
            cause = QStringLiteral("there is no platform plugin \"%1\"").arg(match.captured(1));
            const QString package = PackageOfPlugin(match.captured(1));
            if (!package.isEmpty()) {
                cause += QStringLiteral(" (the Debian package %1 provides it)").arg(package);
            }
        } else if (const QRegularExpressionMatch loaded = notLoaded.match(m.text);
                   loaded.hasMatch()) {
            const QString error = PluginLoadError(loaded.captured(1), loaded.captured(2));
            cause = QStringLiteral("the platform plugin \"%1\" ").arg(loaded.captured(1));
            if (error.isEmpty()) {
                cause += QStringLiteral("was found but could not start");
            } else {
                cause += QStringLiteral("cannot be loaded: ") + error;
                const std::string package = PackageOfLibrary(error.toStdString());
                if (!package.empty()) {
                    cause += QStringLiteral("; the library comes with the Debian package ") +
                             QString::fromStdString(package);
                }
            }
        }
    }
    std::string line = program + ": " + failure;
    line +=
        cause.isEmpty() ? std::string("; Qt's messages above say why") : ": " + cause.toStdString();
    return line;
}

// Writes Qt's held lines and the cause (or the no-display line alone).
void ReportFailure(const std::vector<HeldMessage>& messages, const QString& knownCause,
                   const char* failure = "the window system could not be started") {
    const std::optional<std::string> cause = Cause(messages, knownCause, failure);
    if (!cause) {
        std::fprintf(stderr, "%s\n", NoDisplayLine(program).c_str());
    } else {
        for (const HeldMessage& m : messages) {
            PassOn(m);
        }
        std::fprintf(stderr, "%s\n", cause->c_str());
    }
    std::fflush(stderr);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        const std::lock_guard lock(heldMutex);
        // The fatal one too, handed on with the others as an error: it ends nothing by itself.
        held.push_back({type == QtFatalMsg ? QtCriticalMsg : type, Copy(context.file),
                        Copy(context.function), Copy(context.category), context.line, text});
    }
    if (type == QtFatalMsg) {
        // No return to Qt, which would abort; no exit handlers either, as Qt is half made.
        ReportFailure(TakeHeld(), {});
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

std::string ProgramName(int argc, const char* const* argv) {
    // The file name's bytes as the system passed them: Windows passes argv in the ANSI code page,
    // which std::filesystem may fail to convert (and throw) in a folder named in Cyrillic under
    // code page 1251.
    if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
        const std::string_view whole = argv[0];
#ifdef _WIN32
        const std::string_view separators = "/\\";
#else
        const std::string_view separators = "/";
#endif
        const size_t last = whole.find_last_of(separators);
        const std::string_view name =
            last == std::string_view::npos ? whole : whole.substr(last + 1);
        if (!name.empty()) {
            return std::string(name);
        }
    }
    return "GaltonBoard";
}

std::string NoDisplayLine(const std::string& programName) {
    return programName +
           ": no display could be opened; start it in a graphical session, or set DISPLAY (X11) "
           "or WAYLAND_DISPLAY (Wayland) to the display to use";
}

PlatformStartGuard::PlatformStartGuard(std::string programName) {
    program = std::move(programName);
    previous = qInstallMessageHandler(HoldMessage);
}

void PlatformStartGuard::EnsureStarted() {
    // Newer Qt releases stand in an empty placeholder where a platform has no screen of its own.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && !screen->geometry().isEmpty()) {
        return;
    }
    qInstallMessageHandler(previous);
    ReportFailure(TakeHeld(),
                  QStringLiteral("the platform \"%1\" has no screen to show the window on")
                      .arg(QGuiApplication::platformName()));
    std::_Exit(EXIT_FAILURE);
}

void PlatformStartGuard::EnsureShown() {
    // What a platform says when it makes a window of its own kind instead of the one asked for.
    static const QRegularExpression otherSurface(
        QStringLiteral(R"re(only supports QWindow with surfaceType == (\w+))re"));
    QString surface;
    {
        const std::lock_guard lock(heldMutex);
        for (const HeldMessage& m : held) {
            if (const QRegularExpressionMatch match = otherSurface.match(m.text);
                match.hasMatch()) {
                surface = match.captured(1);
            }
        }
    }
    if (surface.isEmpty()) {
        return;
    }
    qInstallMessageHandler(previous);
    ReportFailure(TakeHeld(),
                  QStringLiteral("the platform \"%1\" shows only windows of the surface type %2")
                      .arg(QGuiApplication::platformName(), surface),
                  "the window cannot be shown");
    std::_Exit(EXIT_FAILURE);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : TakeHeld()) {
        PassOn(m);
    }
}

}  // namespace galton
