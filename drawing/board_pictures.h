// The board's three pictures and the drawings of the board, the funnel counter and a frame.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "drawing/picture.h"
#include "model/board_state.h"

namespace galton {

// BoardPicture holds the empty board, FramePicture the frame being composed, and the shown
// picture (Image1's) what the window paints.
class BoardPictures {
  public:
    BoardPictures();
    ~BoardPictures();

    // The picture steps of a resize: Image1's picture is resized to the new size, then a new
    // BoardPicture and a new FramePicture of that size replace the old pair. Sizes are in
    // logical pixels; a ratio above 1 makes the pictures at device resolution.
    void Recreate(int32_t width, int32_t height, qreal devicePixelRatio = 1.0);

    // Image1's picture: what the window paints, unscaled at its top-left. Read it afresh on
    // every paint: a frame may swap the buffer behind it.
    const QImage& Shown() const;

    Picture& BoardPicture() { return *board_; }
    Picture& FramePicture() { return *frame_; }
    Picture& ShownPicture() { return *shown_; }

    // Shows FramePicture: afterwards the shown picture holds what FramePicture holds.
    void ShowFrame();

  private:
    std::unique_ptr<Picture> board_;
    std::unique_ptr<Picture> frame_;
    std::unique_ptr<Picture> shown_;
};

// Recomputes the geometry, paints BoardPicture, shows it and draws the counter on the shown
// picture. Needs pictures of the board's size (Recreate first).
void DrawBoard(BoardState& board, BoardPictures& pictures);

// The number of balls still in the funnel, at the top middle of the given picture.
void DrawCounter(const BoardState& board, Picture& canvas);

// Composes the frame for the current state in FramePicture and shows it. Allocates nothing.
void DrawFrame(BoardState& board, BoardPictures& pictures);

}  // namespace galton
