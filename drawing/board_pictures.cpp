// SPDX-License-Identifier: MIT
// The pictures, made anew on every resize, and the lending of pixels while a board is painted.
#include "board_pictures.h"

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
    shown_ = ShownItems();
    changed_.Reset(frame_->Image().rect());
    changed_.SetWhole();
}

void BoardPictures::BeginBoard() {
    board_->ExchangePixels(*frame_);
}

void BoardPictures::EndBoard() {
    stored_.Keep(board_->Image());
    board_->ExchangePixels(*frame_);
    shown_ = ShownItems();
    changed_.Reset(frame_->Image().rect());
    changed_.SetWhole();
}

}  // namespace galton
