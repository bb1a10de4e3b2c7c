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

}  // namespace galton
