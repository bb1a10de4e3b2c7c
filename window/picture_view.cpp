// SPDX-License-Identifier: MIT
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
    // Device boxes to logical ones, rounded outwards. At a fractional ratio a logical pixel to
    // spare on every side as well: the window maps the logical region back to device pixels
    // with rounding of its own, which may fall short of a partly covered pixel.
    const qreal ratio = devicePixelRatioF();
    const int spare = ratio == std::floor(ratio) ? 0 : 1;
    QRegion region;
    for (const QRect& box : changed) {
        const int x0 = static_cast<int>(std::floor(box.left() / ratio)) - spare;
        const int y0 = static_cast<int>(std::floor(box.top() / ratio)) - spare;
        const int x1 = static_cast<int>(std::ceil((box.right() + 1) / ratio)) + spare;
        const int y1 = static_cast<int>(std::ceil((box.bottom() + 1) / ratio)) + spare;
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
    // A repaint that reaches the area's last column or row follows a resize or an expose: the
    // moments when the window's uncovered edge, if it has one, may hold something stale. Frames
    // never change pixels there. The picture's own edge is background.
    const QRect painted = event->region().boundingRect();
    if (painted.right() >= width() - 1 || painted.bottom() >= height() - 1) {
        FillUncoveredEdge(window(), this, kYellow.ToColor(),
                          window()->palette().color(QPalette::Window));
    }
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized(event->size());
}

}  // namespace galton
