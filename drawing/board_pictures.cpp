// SPDX-License-Identifier: MIT
// The pictures, made anew on every resize, and the two drawings on them.
#include "board_pictures.h"

#include "empty_board.h"
#include "model/geometry.h"

namespace galton {

BoardPictures::BoardPictures()
    : board_(std::make_unique<Picture>(0, 0, 1.0, Picture::NoPixels{})),
      frame_(std::make_unique<Picture>(0, 0)) {}

BoardPictures::~BoardPictures() = default;

void BoardPictures::Recreate(int32_t width, int32_t height, qreal devicePixelRatio) {
    // Released before the new pair is made, so a resize never holds two whole pictures.
    frame_.reset();
    board_ = std::make_unique<Picture>(width, height, devicePixelRatio, Picture::NoPixels{});
    frame_ = std::make_unique<Picture>(width, height, devicePixelRatio);
    stored_ = StoredBoard();
    composer_.Reset(frame_->Image().rect());
}

void DrawBoard(BoardState& board, BoardPictures& pictures) {
    ComputeGeometry(board);
    // BoardPicture paints on the shown pixels, which keep the board and then get them back.
    Picture& boardPicture = pictures.BoardPicture();
    boardPicture.ExchangePixels(*pictures.frame_);
    PaintEmptyBoard(board, boardPicture);
    pictures.stored_.Keep(boardPicture.Image());
    boardPicture.ExchangePixels(*pictures.frame_);
    // The counter goes on the shown picture only.
    DrawCounter(board, *pictures.frame_);
    pictures.composer_.BoardShown(board, *pictures.frame_);
}

void DrawFrame(BoardState& board, BoardPictures& pictures) {
    board.BarBase = BarBaseFor(board.BoardHeight);
    pictures.composer_.Compose(board, pictures.stored_, *pictures.frame_);
}

}  // namespace galton
