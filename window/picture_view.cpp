// SPDX-License-Identifier: MIT
// The picture area: shows one picture unscaled at its top-left corner.
#include "picture_view.h"

#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <cmath>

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
    // Device boxes to logical ones, rounded outwards: Qt maps a logical box back to device
    // pixels with rounding that never falls inside a whole-pixel bound, so the logical box of
    // [a, b] covers device pixels a .. b on the backing store and on the screen.
    // The boxes are the picture's device pixels, at the ratio it was made for.
    const qreal ratio = source_ ? source_().devicePixelRatio() : devicePixelRatioF();
    QRegion region;
    for (const QRect& box : changed) {
        const int x0 = static_cast<int>(std::floor(box.left() / ratio));
        const int y0 = static_cast<int>(std::floor(box.top() / ratio));
        const int x1 = static_cast<int>(std::ceil((box.right() + 1) / ratio));
        const int y1 = static_cast<int>(std::ceil((box.bottom() + 1) / ratio));
        region += QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    }
    update(region);
}

void PictureView::paintEvent(QPaintEvent* event) {
    if (!source_) {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), source_());
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized(event->size());
}

}  // namespace galton
