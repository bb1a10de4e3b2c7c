// The three pictures, made anew on every resize.
#include "board_pictures.h"

#include <utility>

namespace galton {

BoardPictures::BoardPictures()
    : board_(std::make_unique<Picture>(0, 0)),
      frame_(std::make_unique<Picture>(0, 0)),
      shown_(std::make_unique<Picture>(0, 0)) {}

BoardPictures::~BoardPictures() = default;

void BoardPictures::Recreate(int32_t width, int32_t height, qreal devicePixelRatio) {
    shown_ = std::make_unique<Picture>(width, height, devicePixelRatio);
    board_ = std::make_unique<Picture>(width, height, devicePixelRatio);
    frame_ = std::make_unique<Picture>(width, height, devicePixelRatio);
}

const QImage& BoardPictures::Shown() const {
    return shown_->Image();
}

// The composed frame becomes the shown picture and the old shown one the next frame's canvas:
// what is shown is the same as after a copy, for a pointer swap instead of a picture's bytes.
// The pen, brush and font travel with their picture; every frame and every counter sets all
// the tools it uses, and neither picture ever has a pen wider than 1, so nothing drawn later
// can tell the two apart.
void BoardPictures::ShowFrame() {
    std::swap(shown_, frame_);
}

}  // namespace galton
