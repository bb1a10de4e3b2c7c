// SPDX-License-Identifier: MIT
// What the tests and benchmarks compare the drawing against: the whole frame drawn without the
// changed boxes, the kept empty board as a picture, and the size of a tick's changed area.
#pragma once

#include <QImage>

#include "drawing/board_pictures.h"
#include "drawing/changed_area.h"
#include "drawing/frame_composer.h"
#include "drawing/picture.h"
#include "drawing/stored_board.h"
#include "model/board_state.h"
#include "model/geometry.h"

namespace galton::testing {

// The whole frame for the state, drawn on target from the pictures' kept board without a clip:
// what the shown picture holds after DrawFrame. target has the pictures' size and ratio. Sets
// BarBase, as DrawFrame does.
inline void DrawWholeFrame(BoardState& board, const BoardPictures& pictures, Picture& target) {
    board.BarBase = BarBaseFor(board.BoardHeight);
    target.SetClip(nullptr);
    pictures.EmptyBoard().Restore(target.Target());
    DrawFrameItems(board, target);
}

// The kept pixels as a picture of their own; size is the kept one, in device pixels.
inline QImage RestoredImage(const StoredBoard& stored, QSize size, qreal ratio) {
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    stored.Restore(SpanTarget{image});
    return image;
}

// The empty board as last drawn, as a picture of its own at the pictures' size and ratio.
inline QImage EmptyBoardImage(const BoardPictures& pictures) {
    return RestoredImage(pictures.EmptyBoard(), pictures.FramePicture().Image().size(),
                         pictures.FramePicture().Ratio());
}

// The number of device pixels the boxes cover, overlaps counted once per box.
inline qint64 ChangedPixels(const ChangedArea& area) {
    qint64 pixels = 0;
    for (const QRect& box : area) {
        pixels += static_cast<qint64>(box.width()) * box.height();
    }
    return pixels;
}

}  // namespace galton::testing
