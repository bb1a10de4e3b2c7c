// SPDX-License-Identifier: MIT
// Starting the window system: a plain one-line failure instead of Qt's abort when no display can
// be opened.
#include "platform_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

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
std::string failure;
QtMessageHandler previous = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // No return to Qt, which would abort; no exit handlers either, as Qt is half made.
        std::fputs(failure.c_str(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, Copy(context.file), Copy(context.function), Copy(context.category),
                    context.line, text});
}

}  // namespace

std::string NoDisplayLine(const std::string& programName) {
    return programName +
           ": no display could be opened; start it in a graphical session, or set DISPLAY (X11) "
           "or WAYLAND_DISPLAY (Wayland) to the display to use";
}

PlatformStartGuard::PlatformStartGuard(std::string failureLine) {
    failure = std::move(failureLine);
    previous = qInstallMessageHandler(HoldMessage);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(Pointer(m.file), m.line, Pointer(m.function),
                                         Pointer(m.category));
        if (previous != nullptr) {
            previous(m.type, context, m.text);
        }
    }
}

}  // namespace galton
