// Places and device boxes of a frame's items.
#include "item_areas.h"

#include "colours.h"
#include "model/geometry.h"
#include "spans.h"

namespace galton {

TextPlace CounterPlace(const BoardState& board, Picture& canvas) {
    canvas.SetFontSize(12);
    const int32_t width = canvas.NumberWidth(board.BallsLeft);
    return TextPlace{Trunc((board.BoardWidth - width) / 2.0), Trunc(board.BoardHeight / 30.0),
                     width};
}

QRect TextArea(Picture& canvas, int32_t x, int32_t y, int32_t width) {
    const int32_t h = canvas.FontHeight();
    return DeviceFillBox(x - h - 1, y - h - 1, width + 2 * h + 2, 3 * h + 2, canvas.Ratio());
}

QRect BallArea(qreal ratio, int32_t x, int32_t y) {
    return DeviceFillBox(x - 1, y - 1, kBallSize + 2, kBallSize + 2, ratio);
}

QRect BoxArea(qreal ratio, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    NormaliseBox(x1, y1, x2, y2);
    return DeviceFillBox(x1 - 1, y1 - 1, x2 - x1 + 2, y2 - y1 + 2, ratio);
}

}  // namespace galton
