// SPDX-License-Identifier: MIT
// The items of a submenu run at their key before the menu bar gives the focus back.
#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace galton {

// Qt gives the focus back to the window (the picture) before it runs the item chosen by Enter in a
// submenu; a screen reader then reads the picture first and what the command says only after it.
// Here Enter (and Space where the style activates items with it) closes the submenu, runs the
// item while the menu bar still has the focus, and then leaves the menu bar as Escape does: what
// the command says comes first. Items of the bar itself already run before the focus goes back.
void RunSubmenuItemsFirst(QMenu& menu, QMenuBar& menuBar);

// Sets `keyDown` while a key that runs an item (Enter, Return, Space) is being handled in
// `widget`, and clears it once that key has been handled. A command run by a key runs at once, so
// that what it says comes before the focus goes back; one run by a click or by a screen reader's
// press runs once that has returned, so that the press is never held by a box the command opens.
void WatchItemKeys(QWidget& widget, bool& keyDown);

}  // namespace galton
