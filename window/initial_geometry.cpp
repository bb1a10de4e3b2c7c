// SPDX-License-Identifier: MIT
// Where the main window first opens and how large its picture area is, so that it fits the screen.
#include "initial_geometry.h"

#include <QElapsedTimer>
#include <QEvent>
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

QRect FitPlacedFrame(QRect frame, QRect available, QSize minimumFrame) {
    if (available.isEmpty() || available.contains(frame)) {
        return frame;
    }
    const QSize size(Fit(frame.width(), minimumFrame.width(), available.width()),
                     Fit(frame.height(), minimumFrame.height(), available.height()));
    const QPoint position(Place(frame.x(), size.width(), available.x(), available.width()),
                          Place(frame.y(), size.height(), available.y(), available.height()));
    return {position, size};
}

namespace {

// How long after the first show a window manager may still be placing and framing the window.
constexpr qint64 kWatchMs = 3000;

// Looks at the frame whenever the window is moved, resized or activated (what a window manager
// does as it frames and places a new window), without a timer of its own.
class FirstPlacement : public QObject {
  public:
    explicit FirstPlacement(QWidget& window)
        : QObject(&window), window_(window), expected_(window.size()) {
        clock_.start();
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &window_ &&
            (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)) {
            Look();
        }
        return false;
    }

  private:
    void Look() {
        if (clock_.elapsed() > kWatchMs || window_.size() != expected_) {
            // Done, or resized by someone else: theirs to decide.
            window_.removeEventFilter(this);
            deleteLater();
            return;
        }
        const QRect frame = window_.frameGeometry();
        const QRect client = window_.geometry();
        if (!window_.isVisible() || frame == client || window_.screen() == nullptr) {
            return;  // no real frame yet (or no window manager to frame it)
        }
        const QSize around = frame.size() - client.size();
        const QSize least = window_.minimumSizeHint().expandedTo(window_.minimumSize()) + around;
        const QRect fitted = FitPlacedFrame(frame, window_.screen()->availableGeometry(), least);
        if (fitted == frame) {
            return;
        }
        expected_ = fitted.size() - around;
        window_.resize(expected_);
        window_.move(fitted.topLeft());
    }

    QWidget& window_;
    QSize expected_;
    QElapsedTimer clock_;
};

}  // namespace

void CorrectFirstPlacement(QWidget& window) {
    new FirstPlacement(window);
}

}  // namespace galton
