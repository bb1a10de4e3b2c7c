// SPDX-License-Identifier: MIT
// One animation frame: board, counter, balls, bars and cup counts, composed where it changes.
#include "frame_composer.h"

#include <algorithm>
#include <cmath>

#include "colours.h"
#include "empty_board.h"
#include "fonts.h"
#include "model/geometry.h"

namespace galton {
namespace {

int32_t CupsDrawn(const BoardState& board) {
    return std::clamp(board.CupCount, 0, static_cast<int32_t>(board.Cups.size()));
}

// The bar of cup j for a count > 0: its box, one pixel high per ball, standing on BarBase.
struct BarBox {
    int32_t x1, y1, x2, y2;
};
// From 4 pixels right of the cup's left wall to 4 pixels left of its right wall.
BarBox BarOf(const BoardState& board, int32_t j, int32_t count) {
    const int32_t sx = board.StepX;
    return BarBox{WallX(sx, j) + 4, board.BarBase - count, Trunc(WallX(sx, j + 1) - 2.5) - 1,
                  board.BarBase};
}

// The count of cup j begins at the cup's middle.
int32_t CountX(const BoardState& board, int32_t j) {
    return WallX(board.StepX, j) + board.StepX;
}

}  // namespace

void DrawFrameItems(const BoardState& board, Picture& c) {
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

    c.SetFontColor(kRed.ToColor());
    c.SetFontSize(kCountFontPoints);
    for (int32_t j = 0; j < CupsDrawn(board); ++j) {
        const int32_t count = board.Cups[static_cast<size_t>(j)];
        if (count > 0) {
            c.SetBrushColor(kRed.ToColor());
            const BarBox bar = BarOf(board, j, count);
            c.Rectangle(bar.x1, bar.y1, bar.x2, bar.y2);
        }
        c.SetBrushColor(kYellow.ToColor());
        c.NumberOut(CountX(board, j), CountTop(board.BoardHeight), count);
    }
}

namespace {

void AddMoved(ChangedArea& area, const QRect& was, const QRect& now) {
    if (was.intersects(now)) {
        area.Add(was | now);
    } else {
        area.Add(was);
        area.Add(now);
    }
}

// A bar that grew or shrank on the same cup differs only from the higher top down to the end of
// the lower one's top outline: below that both bars have the same fill and outline in every row.
// An outline penWidth logical rows high starts at the box's top device row and spans at most
// ceil(penWidth * ratio) device rows, whichever way its edges round.
void AddBarChange(ChangedArea& area, const QRect& was, const QRect& now, int32_t penWidth,
                  qreal ratio) {
    if (was.isEmpty() || now.isEmpty() || was.left() != now.left() || was.right() != now.right() ||
        was.bottom() != now.bottom()) {
        AddMoved(area, was, now);
        return;
    }
    const auto outline = static_cast<int32_t>(std::ceil(penWidth * ratio - 1e-9));
    const int32_t top = std::min(was.top(), now.top());
    const int32_t bottom = std::min(std::max(was.top(), now.top()) + outline - 1, now.bottom());
    area.Add(QRect(QPoint(now.left(), top), QPoint(now.right(), bottom)));
}

}  // namespace

void FrameComposer::Reset(const QRect& bounds) {
    items_ = ShownItems();
    changed_.Reset(bounds);
    changed_.SetWhole();
}

void FrameComposer::BoardShown(const BoardState& board, Picture& shown) {
    Reset(shown.Image().rect());
    items_.counter = board.BallsLeft;
    items_.counterBox = CounterArea(board, shown);
    items_.cups.assign(static_cast<size_t>(std::max(board.CupCount, 0)), ShownItems::Cup{});
}

// Adds every item that differs from what is shown, at both its old and its new place, and
// records the new state as shown.
void FrameComposer::FindChanges(const BoardState& board, Picture& shown) {
    // The counts' font, which the boxes of the counter and the counts are measured in.
    shown.SetFontSize(kCountFontPoints);
    if (board.BallsLeft != items_.counter || items_.counterBox.isEmpty()) {
        const QRect box = CounterArea(board, shown);
        AddMoved(changed_, items_.counterBox, box);
        items_.counter = board.BallsLeft;
        items_.counterBox = box;
    }

    const int32_t active = std::clamp(board.ActiveSlots, 0, kSlotCount);
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const TShar& s = board.Shars[static_cast<size_t>(i)];
        const QRect box = i < active && s.X > 0
                              ? shown.EllipseArea(s.X, s.Y, s.X + kBallSize, s.Y + kBallSize)
                              : QRect();
        QRect& was = items_.balls[static_cast<size_t>(i)];
        if (box != was) {
            AddMoved(changed_, was, box);
            was = box;
        }
    }

    if (items_.cups.size() < static_cast<size_t>(CupsDrawn(board))) {
        // Only a board drawn for another cup count: nothing shown can be trusted.
        items_.cups.resize(static_cast<size_t>(CupsDrawn(board)));
        changed_.SetWhole();
    }
    for (int32_t j = 0; j < CupsDrawn(board); ++j) {
        const int32_t count = board.Cups[static_cast<size_t>(j)];
        ShownItems::Cup& cup = items_.cups[static_cast<size_t>(j)];
        if (count == cup.count && !cup.text.isEmpty()) {
            continue;
        }
        QRect bar;
        if (count > 0) {
            const BarBox b = BarOf(board, j, count);
            bar = shown.RectangleArea(b.x1, b.y1, b.x2, b.y2);
        }
        AddBarChange(changed_, cup.bar, bar, shown.PenWidth(), shown.Ratio());
        const QRect text = shown.NumberArea(CountX(board, j), CountTop(board.BoardHeight), count);
        AddMoved(changed_, cup.text, text);
        cup = ShownItems::Cup{count, bar, text};
    }
}

const ChangedArea& FrameComposer::Compose(const BoardState& board, const StoredBoard& emptyBoard,
                                          Picture& shown) {
    changed_.Reset(shown.Image().rect());
    FindChanges(board, shown);
    if (changed_.Empty()) {
        return changed_;
    }
    // Within the changed boxes the frame is drawn as a whole one would be; outside them the
    // shown picture already holds the same pixels.
    shown.SetClip(&changed_);
    emptyBoard.Restore(shown.Target());
    DrawFrameItems(board, shown);
    shown.SetClip(nullptr);
    return changed_;
}

}  // namespace galton
