// SPDX-License-Identifier: MIT
// Telling the resize a ratio change brings from the user's.
#include "ratio_move.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "usable_ratio.h"

namespace galton {
namespace {

// Whether two logical lengths at their ratios are the same device length, give or take the
// rounding of each.
bool SameDeviceLength(int a, qreal aRatio, int b, qreal bRatio) {
    return std::abs(qRound(a * aRatio) - qRound(b * bRatio)) <= 1;
}

bool SameDeviceSize(QSize a, qreal aRatio, QSize b, qreal bRatio) {
    return SameDeviceLength(a.width(), aRatio, b.width(), bRatio) &&
           SameDeviceLength(a.height(), aRatio, b.height(), bRatio);
}

}  // namespace

RatioDecision DecideRatioResize(const RatioResize& seen, const std::optional<RatioMove>& move) {
    if (seen.next != seen.had && UsableRatio(seen.next) && seen.window != seen.boardWindow &&
        SameDeviceSize(seen.window, seen.next, seen.boardWindow, seen.had)) {
        // The window moved to a screen of another ratio and kept its device pixels, so its
        // logical size changed, ahead of the ratio change (Qt 6.8): a move, not a resize. Back
        // to the size the board was made for; the ratio change that follows makes the pictures
        // again.
        return {seen.boardWindow, false};
    }
    if (!move) {
        return {};
    }
    // The same, reported after the ratio change. The window system reports such a resize along
    // with the screen change, within milliseconds; one long after it is the user's.
    if (move->ageMs < kRatioMoveMs && seen.window != move->window &&
        SameDeviceSize(seen.window, seen.ratio, move->window, move->ratio)) {
        return {move->window, true};
    }
    return {std::nullopt, true};
}

qreal RatioMoveUndo::NextRatio(const QWidget& window, qreal had, const QScreen* picturesScreen) {
    qreal next = window.devicePixelRatioF();
    if (const QWindow* handle = window.windowHandle()) {
        next = handle->devicePixelRatio();
        // Only a new screen's: where a window's ratio differs from its screen's (fractional
        // scales on Wayland), the screen's says nothing.
        if (next == had && handle->screen() != nullptr && handle->screen() != picturesScreen) {
            next = handle->screen()->devicePixelRatio();
        }
    }
    return next;
}

void RatioMoveUndo::RatioChanged(QSize boardWindow, qreal had) {
    seen_ = Seen{boardWindow, had, {}};
    seen_->since.start();
}

std::optional<QSize> RatioMoveUndo::SizeToRestore(const RatioResize& seen) {
    std::optional<RatioMove> move;
    if (seen_) {
        move = RatioMove{seen_->window, seen_->ratio, seen_->since.elapsed()};
    }
    const RatioDecision decision = DecideRatioResize(seen, move);
    if (decision.forgetMove) {
        seen_.reset();
    }
    return decision.restore;
}

}  // namespace galton
