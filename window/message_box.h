// SPDX-License-Identifier: MIT
// The program's one kind of message box: modal, centred on the screen, one "OK" button.
#pragma once

#include <QString>
#include <functional>

namespace galton {

// Shows text and returns once the user has closed the box. The caption is the application's
// title (the executable's name); there is no icon; Enter and Esc answer the one button.
// The box opens once the key that asked for it is up again: a screen reader stops speaking at a
// key, and would cut the box's text that it had begun to read.
void ShowMessage(const QString& text);

// Whether a box is open or about to open (waiting for that key).
bool MessageShowing();

// Replaces what ShowMessage does, so tests can answer it; an empty handler restores the box.
using MessageHandler = std::function<void(const QString& text)>;
void SetMessageHandler(MessageHandler handler);

// The text as the box lays it out: a carriage return, alone or before a line feed, breaks a line.
QString DisplayedMessageText(const QString& text);

}  // namespace galton
