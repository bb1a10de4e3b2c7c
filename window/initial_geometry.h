// SPDX-License-Identifier: MIT
// Where the main window first opens and how large its picture area is, so that it fits the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace galton {

struct InitialGeometry {
    QSize picture;    // the picture area, at least the minimum
    QPoint position;  // top-left corner of the window's frame

    friend bool operator==(const InitialGeometry&, const InitialGeometry&) = default;
};

// The designed layout when it fits the available geometry of the screen; otherwise the picture
// area shrinks as far as needed (never below minimumPicture) and the window moves inside the
// screen, its top-left corner kept on screen when even the minimum does not fit. All sizes in
// the screen's logical pixels: the window is frame + menu bar (menuHeight) + picture area.
InitialGeometry FitInitialGeometry(QSize designedPicture, QSize minimumPicture,
                                   QPoint designedPosition, int menuHeight, QMargins frame,
                                   QRect available);

// What the window manager is likely to put around a top-level window that is not shown yet (its
// real frame is known only once it is): the style's title bar and window frame.
QMargins ExpectedFrameMargins(const QWidget& window);

// The available geometry of the screen a window placed at `position` opens on.
QRect AvailableGeometryAt(QPoint position);

// Where a frame the window manager placed belongs: as it is when it lies within the available
// geometry; otherwise no larger than that geometry (never below minimumFrame) and moved inside
// it, its top-left corner kept there when even the minimum does not fit.
QRect FitPlacedFrame(QRect frame, QRect available, QSize minimumFrame);

// Corrects the first placement of a top-level window by its real frame. The frame the window
// expects (ExpectedFrameMargins) is a guess, and a window manager may place the window elsewhere
// than asked, or frame it later: once the window is shown and a real frame is known
// (_NET_FRAME_EXTENTS on X11), a frame that leaves the screen is moved onto it and, where it is
// larger, shrunk. Watches only the first seconds after the first show, and stops at the first
// size it did not set itself, so it never undoes what the user did. Deletes itself.
void CorrectFirstPlacement(QWidget& window);

}  // namespace galton
