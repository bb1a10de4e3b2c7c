// SPDX-License-Identifier: MIT
// The board's pictures, and the two drawings on them: the empty board and a frame.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/changed_area.h"
#include "drawing/frame_composer.h"
#include "drawing/picture.h"
#include "drawing/stored_board.h"
#include "model/board_state.h"

namespace galton {

// BoardPicture holds the empty board, FramePicture the frame, which is also the picture the
// window shows (Image1's): a frame is composed in place, only where it changes (FrameComposer),
// and the window paints it once it is complete. The empty board is kept compactly
// (StoredBoard); while it is painted, BoardPicture borrows the shown picture's pixels, so no
// drawing needs a second whole picture.
class BoardPictures {
  public:
    BoardPictures();
    ~BoardPictures();

    // The picture steps of a resize: a new BoardPicture and a new FramePicture of the new size
    // replace the old pair, which is released first. Sizes are in logical pixels; a ratio
    // above 1 makes the pictures at device resolution.
    void Recreate(int32_t width, int32_t height, qreal devicePixelRatio = 1.0);

    // Also Image1's picture: what the window paints, its Image() unscaled at its top-left.
    const Picture& FramePicture() const { return *frame_; }

    // The empty board as last drawn.
    const StoredBoard& EmptyBoard() const { return stored_; }

    // Device pixels of the shown picture that the last board or frame changed.
    const ChangedArea& Changed() const { return composer_.Changed(); }

  private:
    friend void DrawBoard(BoardState& board, BoardPictures& pictures);
    friend void DrawFrame(BoardState& board, BoardPictures& pictures);
    Picture& BoardPicture() { return *board_; }

    std::unique_ptr<Picture> board_;
    std::unique_ptr<Picture> frame_;
    StoredBoard stored_;
    FrameComposer composer_;
};

// The two drawings are the only ones that write into the board: each first has the model
// recompute what it depends on (ComputeGeometry, BarBaseFor); all painting below them reads the
// board only.

// Recomputes the geometry, paints BoardPicture, shows it and draws the counter on the shown
// picture. Needs pictures of the board's size (Recreate first).
void DrawBoard(BoardState& board, BoardPictures& pictures);

// Sets BarBase, then composes the frame for the current state on the shown picture, within the
// boxes that differ from what it shows (Changed() tells which). Every pixel is then what a whole
// frame drawn from the board gives. Allocates nothing while the numbers are stamped
// (NumberGlyphs::Exact).
void DrawFrame(BoardState& board, BoardPictures& pictures);

}  // namespace galton
