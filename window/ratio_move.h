// SPDX-License-Identifier: MIT
// A window moved to a screen of another device pixel ratio: the resize that only kept its device
// pixels, told from a resize by the user, so that the window gets its logical size back.
#pragma once

#include <QElapsedTimer>
#include <QSize>
#include <QtGlobal>
#include <optional>

class QScreen;
class QWidget;

namespace galton {

// How soon after a ratio change a resize that kept the device size counts as part of it.
inline constexpr qint64 kRatioMoveMs = 1000;

// A ratio change seen earlier: the window's logical size and the ratio before it, and how long
// ago it came.
struct RatioMove {
    QSize window;
    qreal ratio = 1.0;
    qint64 ageMs = 0;
};

// What the window is at a resize.
struct RatioResize {
    QSize window;       // its logical size now
    QSize boardWindow;  // the logical size the board was made for
    qreal had = 1.0;    // the ratio the pictures were made at
    qreal next = 1.0;   // the ratio the window is getting, perhaps not yet its own
    qreal ratio = 1.0;  // the window's own ratio now
};

// What to do with a resize.
struct RatioDecision {
    std::optional<QSize> restore;  // the size to resize the window back to; none: a true resize
    bool forgetMove = false;       // the ratio change seen earlier has been answered
};

// The decision alone. A window system that keeps a window's device pixels across screens changes
// its logical size, either ahead of the ratio change (Qt 6.8: the resize comes first, `next`
// already differs from `had`) or after it (X11 with Qt 6.4, or once more after Qt's own resize
// on Qt 6.8: `move` holds the ratio change). Either is undone when the device size stayed within
// a pixel's rounding; a resize long after the ratio change is the user's.
RatioDecision DecideRatioResize(const RatioResize& seen, const std::optional<RatioMove>& move);

// Keeps the last ratio change and its clock for DecideRatioResize.
class RatioMoveUndo {
  public:
    // The ratio the window is getting, which neither it nor its widgets may know yet: on Qt 6.8
    // the new screen is set, and the resize delivered, before the ratio change. `had` is the
    // pictures' ratio, `picturesScreen` the screen they were made on.
    static qreal NextRatio(const QWidget& window, qreal had, const QScreen* picturesScreen);

    // The ratio changed from `had` while the window had the board's size `boardWindow`.
    void RatioChanged(QSize boardWindow, qreal had);

    // The size to resize the window back to, if the resize only kept the device pixels.
    std::optional<QSize> SizeToRestore(const RatioResize& seen);

  private:
    struct Seen {
        QSize window;
        qreal ratio;
        QElapsedTimer since;
    };
    std::optional<Seen> seen_;
};

}  // namespace galton
