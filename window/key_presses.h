// SPDX-License-Identifier: MIT
// One act per press of a key. A key held down repeats its press (the keyboard's auto-repeat), and
// Qt does not flag every such press as a repeat (the X11 platform of Qt 6.4 misses those whose
// release it handled before the press came): a press of a key that is still down, or at the very
// time of its release, is a repeat here. Repeats of the keys that act (Enter, Return, Space, F10,
// Escape) are dropped in every window of the program; the arrows and Tab repeat as usual.
#pragma once

namespace galton {

// Starts watching the keys in every window shown from now on. Call once the application object
// exists and before the first window is shown; calling again does nothing.
void ActOncePerPress();

// Returns once no key pressed in the program's windows is down any more (and none has come down
// again for a tenth of a second), the program has lost the keyboard (another application became
// active), or limitMs have passed; events are processed meanwhile.
void WaitUntilKeysUp(int limitMs);

}  // namespace galton
