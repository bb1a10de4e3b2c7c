// One animation frame: board, counter, balls, bars and cup counts.
#include <algorithm>

#include "board_pictures.h"
#include "colours.h"
#include "model/geometry.h"

namespace galton {

void DrawFrame(BoardState& board, BoardPictures& pictures) {
    Picture& c = pictures.FramePicture();
    // Everything below is painted over this copy of the empty board, so it has to come first.
    c.CopyFrom(pictures.BoardPicture());
    DrawCounter(board, c);

    c.SetPenColor(kRed.ToColor());
    c.SetBrushColor(kRed.ToColor());
    const int32_t active = std::clamp(board.ActiveSlots, 0, kSlotCount);
    for (int32_t i = 0; i < active; ++i) {
        const TShar& s = board.Shars[static_cast<size_t>(i)];
        if (s.X > 0) {
            c.Ellipse(s.X, s.Y, s.X + kBallSize, s.Y + kBallSize);
        }
    }

    // Set before the loop, since each bar stands on BarBase.
    board.BarBase = BarBaseFor(board.BoardHeight);
    c.SetFontColor(kRed.ToColor());
    c.SetFontSize(12);
    const int32_t sx = board.StepX;
    const int32_t cups = std::min(board.CupCount, static_cast<int32_t>(board.Cups.size()));
    for (int32_t j = 0; j < cups; ++j) {
        const int32_t count = board.Cups[static_cast<size_t>(j)];
        if (count > 0) {
            c.SetBrushColor(kRed.ToColor());
            // The bar rises one pixel per ball. With StepX 20, cup 1 runs from x = 74 to
            // Trunc(107.5) - 1 = 106.
            c.Rectangle(2 * j * sx + 34, board.BarBase - count,
                        Trunc(2 * (j + 1) * sx + 30 - 2.5) - 1, board.BarBase);
        }
        // Yellow goes behind the number, so a bar has to set red again in the next pass. A count
        // of 0 has no bar but is still written.
        c.SetBrushColor(kYellow.ToColor());
        c.NumberOut(2 * j * sx + 30 + sx, board.BoardHeight - 26, count);
    }

    pictures.ShowFrame();
}

}  // namespace galton
