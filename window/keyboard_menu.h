// SPDX-License-Identifier: MIT
// The menu bar reached from the keyboard: a press and release of Alt alone, or F10 as on GNOME and
// KDE desktops, highlights its first item, and the arrows, Enter and Escape work from there,
// whatever the style does by itself and with a screen reader listening. F10 in the menu bar
// leaves it, as Escape does.
#pragma once

class QMenuBar;
class QWidget;

namespace galton {

// Call once the menu bar is in its window.
void ReachMenuBarByKeyboard(QWidget& window, QMenuBar& menuBar);

}  // namespace galton
