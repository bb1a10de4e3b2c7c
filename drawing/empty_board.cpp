// SPDX-License-Identifier: MIT
// The empty board and the funnel counter.
#include "empty_board.h"

#include "colours.h"
#include "fonts.h"
#include "model/geometry.h"

namespace galton {
namespace {

// The counter's text: its top-left corner, in the counts' font, which it sets on the canvas.
struct TextPlace {
    int32_t x, y;
};
TextPlace CounterPlace(const BoardState& board, Picture& canvas) {
    canvas.SetFontSize(kCountFontPoints);
    const int32_t width = canvas.NumberWidth(board.BallsLeft);
    return TextPlace{Trunc((board.BoardWidth - width) / 2.0), Trunc(board.BoardHeight / 30.0)};
}

}  // namespace

void PaintEmptyBoard(const BoardState& board, Picture& c) {
    const int32_t w = board.BoardWidth;
    const int32_t h = board.BoardHeight;

    c.SetBrushColor(kYellow.ToColor());
    c.Fill();
    c.SetPenColor(kGrey.ToColor());
    c.SetBrushColor(kGrey.ToColor());

    // The funnel: a neck from near the top down to NeckBottom, under a bowl whose lower half
    // shows. Outlined with whatever pen width the last board left on this picture.
    const int32_t neckBottom = NeckBottomFor(h);
    c.Rectangle(Trunc((w - 40) / 2.0), 5, Trunc((w + 40) / 2.0), neckBottom);
    c.Ellipse(Trunc(w / 3.0), -Trunc(h / 12.0), Trunc(2.0 * w / 3.0), Trunc(h / 12.0));

    const int32_t sx = board.StepX;
    const int32_t sy = board.StepY;

    // Pegs: black domes StepX wide standing on the middle line of their row's box.
    c.SetPenColor(kBlack.ToColor());
    c.SetBrushColor(kBlack.ToColor());
    for (int32_t r = 0; r <= board.CupCount - 2; ++r) {
        const int32_t top = board.PegTop + r * sy;
        const int32_t middle = board.PegTop + Trunc((r + 0.5) * sy);
        for (int32_t u = 0; u <= r; ++u) {
            const int32_t b = Trunc((w - sx) / 2.0) - r * sx + 2 * u * sx;
            c.Pie(b, top, b + sx, top + sy, b + sx, middle, b, middle);
        }
    }

    // Cup walls and the floor; the 5-pixel pen stays on this picture for the next board.
    c.SetPenColor(kGrey.ToColor());
    c.SetPenWidth(5);
    for (int32_t i = 0; i <= board.CupCount; ++i) {
        const int32_t x = WallX(sx, i);
        c.Line(x, board.CupTop, x, FloorY(h));
        if (i == board.CupCount) {
            c.Line(x, FloorY(h), kMargin, FloorY(h));
        }
    }
}

void DrawCounter(const BoardState& board, Picture& canvas) {
    canvas.SetFontColor(kYellow.ToColor());
    canvas.SetBrushColor(kGrey.ToColor());
    const TextPlace place = CounterPlace(board, canvas);
    canvas.NumberOut(place.x, place.y, board.BallsLeft);
}

QRect CounterArea(const BoardState& board, Picture& canvas) {
    const TextPlace place = CounterPlace(board, canvas);
    return canvas.NumberArea(place.x, place.y, board.BallsLeft);
}

}  // namespace galton
