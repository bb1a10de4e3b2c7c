// SPDX-License-Identifier: MIT
// What a tick may change on the shown picture: the frame composed in place, and the boxes of
// device pixels it changed, which are all the window repaints.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "drawing/changed_area.h"
#include "drawing/picture.h"
#include "drawing/stored_board.h"
#include "model/board_state.h"

namespace galton {

// Everything a frame shows over the empty board, in the order it is drawn, later items covering
// earlier ones: the funnel counter, the balls, then each cup's bar and count. Uses Rectangle,
// Ellipse and NumberOut alone, so the picture's clip holds for all of it.
void DrawFrameItems(const BoardState& board, Picture& canvas);

// Composes frames on the shown picture (FramePicture, Image1's) and remembers what it shows over
// the empty board: the funnel counter, the balls and each cup's bar and count.
//
// The contract of a tick (Compose):
// - An item's box is the one its primitive reports beside it (Picture::RectangleArea for a bar,
//   Picture::EllipseArea for a ball, Picture::NumberArea for a count, CounterArea for the
//   counter): every device pixel the primitive sets lies in it.
// - The changed boxes hold, for every item whose state differs from what is shown, its box
//   where it was and its box where it now is; for a bar that only grew or shrank on its cup,
//   the device rows in which the two bars differ (from the higher top through the lower one's
//   top outline).
// - The tick writes the shown picture's device pixels within the changed boxes only: there it
//   restores the empty board and draws every item, clipped to the boxes. The clip holds since
//   a frame is drawn with Rectangle, Ellipse and NumberOut alone, the primitives that honour it.
// So every device pixel a tick writes, and every one that changes, lies in a box of Changed(),
// and afterwards every pixel of the shown picture is what a whole frame gives: the empty board
// with DrawFrameItems over it, unclipped. The window repaints those boxes and nothing else.
class FrameComposer {
  public:
    // The shown picture of these device bounds holds nothing known: all of it has changed, and
    // the next Compose draws every item anew.
    void Reset(const QRect& bounds);
    // The shown picture holds the empty board with the funnel counter for this state, as
    // DrawBoard leaves it: all of it has changed, and no ball, bar or count is shown.
    void BoardShown(const BoardState& board, Picture& shown);

    // Composes the frame for the state on shown, over the empty board, within the boxes that
    // differ from what it shows, and returns them. Needs the frame's BarBase. Allocates nothing
    // while the numbers are stamped (NumberGlyphs::Exact).
    const ChangedArea& Compose(const BoardState& board, const StoredBoard& emptyBoard,
                               Picture& shown);
    // The boxes the last Reset, BoardShown or Compose changed, in device pixels.
    const ChangedArea& Changed() const { return changed_; }

  private:
    // What the shown picture holds over the empty board: the box of device pixels each item may
    // cover, and what it showed.
    struct ShownItems {
        struct Cup {
            int32_t count = 0;  // the count written below the cup; its bar shows it when > 0
            QRect bar;          // empty while no bar is shown
            QRect text;         // empty while no count is shown
        };
        int32_t counter = 0;
        QRect counterBox;  // empty while no counter is shown
        std::array<QRect, kSlotCount> balls{};
        std::vector<Cup> cups;
    };
    void FindChanges(const BoardState& board, Picture& shown);

    ShownItems items_;
    ChangedArea changed_;
};

}  // namespace galton
