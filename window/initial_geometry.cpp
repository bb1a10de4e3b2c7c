// SPDX-License-Identifier: MIT
// Where the main window first opens and how large its picture area is, so that it fits the screen.
#include "initial_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace galton {
namespace {

// The designed length if it fits the room, else the room, but never less than the minimum.
int Fit(int designed, int minimum, int room) {
    return std::max(minimum, std::min(designed, room));
}

// The designed start moved so that the length ends inside [first, first + room), then so that it
// starts there: a window too large for the screen keeps its top-left corner on it.
int Place(int designed, int length, int first, int room) {
    return std::max(first, std::min(designed, first + room - length));
}

}  // namespace

InitialGeometry FitInitialGeometry(QSize designedPicture, QSize minimumPicture,
                                   QPoint designedPosition, int menuHeight, QMargins frame,
                                   QRect available) {
    const int aroundWidth = frame.left() + frame.right();
    const int aroundHeight = frame.top() + menuHeight + frame.bottom();
    const QSize picture(
        Fit(designedPicture.width(), minimumPicture.width(), available.width() - aroundWidth),
        Fit(designedPicture.height(), minimumPicture.height(), available.height() - aroundHeight));
    const QPoint position(Place(designedPosition.x(), picture.width() + aroundWidth, available.x(),
                                available.width()),
                          Place(designedPosition.y(), picture.height() + aroundHeight,
                                available.y(), available.height()));
    return {picture, position};
}

QMargins ExpectedFrameMargins(const QWidget& window) {
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

QRect AvailableGeometryAt(QPoint position) {
    const QScreen* screen = QGuiApplication::screenAt(position);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry()
                             : QRect(QPoint(0, 0), QSize(1 << 16, 1 << 16));
}

}  // namespace galton
