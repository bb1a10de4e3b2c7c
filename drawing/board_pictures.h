// SPDX-License-Identifier: MIT
// The board's pictures and the drawings of the board, the funnel counter and a frame.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/changed_area.h"
#include "drawing/picture.h"
#include "drawing/stored_board.h"
#include "model/board_state.h"

namespace galton {

// What the shown picture holds over the empty board, as the last drawing left it: the boxes of
// device pixels each item may cover, and what it showed.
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

// BoardPicture holds the empty board, FramePicture the frame, which is also the picture the
// window shows (Image1's): a frame is composed in place, only where it changes, and the window
// paints it once it is complete. The empty board is kept compactly (StoredBoard); while it is
// painted, BoardPicture borrows the shown picture's pixels, so no drawing needs a second whole
// picture.
class BoardPictures {
  public:
    BoardPictures();
    ~BoardPictures();

    // The picture steps of a resize: a new BoardPicture and a new FramePicture of the new size
    // replace the old pair, which is released first. Sizes are in logical pixels; a ratio
    // above 1 makes the pictures at device resolution.
    void Recreate(int32_t width, int32_t height, qreal devicePixelRatio = 1.0);

    // Image1's picture: what the window paints, unscaled at its top-left.
    const QImage& Shown() const { return frame_->Image(); }

    Picture& BoardPicture() { return *board_; }
    Picture& FramePicture() { return *frame_; }  // also Image1's picture

    // The empty board as last drawn, and as a picture of its own (allocates; for tests).
    const StoredBoard& Board() const { return stored_; }
    QImage BoardImage() const { return stored_.Image(frame_->Ratio()); }

    // Device pixels of the shown picture that the last board or frame changed.
    const ChangedArea& Changed() const { return changed_; }

    // For the drawings: lend the shown pixels to BoardPicture, then keep what it painted as
    // the board, hand the pixels back and start the record of what is shown afresh.
    void BeginBoard();
    void EndBoard();
    ChangedArea& changed() { return changed_; }
    ShownItems& shownItems() { return shown_; }

  private:
    std::unique_ptr<Picture> board_;
    std::unique_ptr<Picture> frame_;
    StoredBoard stored_;
    ChangedArea changed_;
    ShownItems shown_;
};

// Recomputes the geometry, paints BoardPicture, shows it and draws the counter on the shown
// picture. Needs pictures of the board's size (Recreate first).
void DrawBoard(BoardState& board, BoardPictures& pictures);

// The number of balls still in the funnel, at the top middle of the given picture.
void DrawCounter(const BoardState& board, Picture& canvas);

// Composes the frame for the current state on the shown picture, within the boxes that differ
// from what it shows (Changed() tells which). Every pixel is then what a whole frame drawn
// from the board gives. Allocates nothing.
void DrawFrame(BoardState& board, BoardPictures& pictures);

// The whole frame for the current state, drawn on target from the kept board: what the shown
// picture holds after DrawFrame. target has the pictures' size and ratio.
void DrawWholeFrame(BoardState& board, const BoardPictures& pictures, Picture& target);

}  // namespace galton
