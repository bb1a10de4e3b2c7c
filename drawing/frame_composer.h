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

// Composes frames on the shown picture (FramePicture, Image1's) and remembers what it shows over
// the empty board: the funnel counter, the balls and each cup's bar and count.
//
// The contract of a tick (Compose):
// - Its changed boxes hold, for every item whose state differs from what is shown, the item's
//   box where it was and where it now is.
// - It writes the shown picture's device pixels within those boxes only: it restores the empty
//   board there and draws every item clipped to them. The clip holds because a frame is drawn
//   with Rectangle, Ellipse and NumberOut alone, the primitives that honour it.
// - An item's box is the one its primitive reports beside it (Picture::RectangleArea,
//   EllipseArea, NumberArea, CounterArea): every device pixel the primitive sets lies in it.
// So after Compose every pixel of the shown picture is what a whole frame drawn from the empty
// board gives (DrawWhole), and every pixel that changed lies in a box of Changed().
class FrameComposer {
  public:
    // The shown picture of these device bounds holds nothing known: all of it has changed, and
    // the next Compose draws it all.
    void Reset(const QRect& bounds);
    // The shown picture holds the empty board with the funnel counter for this state, as
    // DrawBoard leaves it: all of it has changed, and no ball, bar or count is shown.
    void BoardShown(const BoardState& board, Picture& shown);

    // Composes the frame for the state on shown, over the empty board, within the boxes that
    // differ from what it shows, and returns them. Sets BarBase. Allocates nothing.
    const ChangedArea& Compose(BoardState& board, const StoredBoard& emptyBoard, Picture& shown);
    // The boxes the last Reset, BoardShown or Compose changed, in device pixels.
    const ChangedArea& Changed() const { return changed_; }

    // The whole frame for the state, drawn on target from the empty board without a clip: what
    // the shown picture holds after Compose. target has the empty board's size. Sets BarBase.
    static void DrawWhole(BoardState& board, const StoredBoard& emptyBoard, Picture& target);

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

    ShownItems shown_;
    ChangedArea changed_;
};

}  // namespace galton
