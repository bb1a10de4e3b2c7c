// The picture area: shows one picture unscaled at its top-left corner.
#include "picture_view.h"

#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <cmath>

#include "drawing/colours.h"
#include "uncovered_edge.h"

namespace galton {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // The picture covers the whole area, so nothing needs erasing before it is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::SetPictureSource(PictureSource source) {
    source_ = std::move(source);
    update();
}

void PictureView::ShowChanged(const ChangedArea& changed) {
    if (changed.Whole()) {
        update();
        return;
    }
    // Device boxes to logical ones, rounded outwards with a pixel to spare, so that every
    // changed device pixel is repainted whatever the ratio's rounding.
    const qreal ratio = devicePixelRatioF();
    QRegion region;
    for (const QRect& box : changed) {
        const int x0 = static_cast<int>(std::floor(box.left() / ratio)) - 1;
        const int y0 = static_cast<int>(std::floor(box.top() / ratio)) - 1;
        const int x1 = static_cast<int>(std::ceil((box.right() + 1) / ratio)) + 1;
        const int y1 = static_cast<int>(std::ceil((box.bottom() + 1) / ratio)) + 1;
        region += QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    }
    update(region);
}

void PictureView::paintEvent(QPaintEvent* event) {
    if (!source_) {
        return;
    }
    {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(QPoint(0, 0), source_());
    }
    // A whole repaint follows a resize or an expose: the moments when the window's uncovered
    // edge, if it has one, may hold something stale. The picture's own edge is background.
    if (event->region().contains(rect())) {
        FillUncoveredEdge(window(), this, kYellow.ToColor(), window()->palette().color(QPalette::Window));
    }
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized(event->size());
}

}  // namespace galton
