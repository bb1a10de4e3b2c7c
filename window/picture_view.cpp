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
    // Device boxes to logical ones, rounded outwards. At a fractional ratio a logical pixel to
    // spare on every side as well: the window maps the logical region back to device pixels
    // with rounding of its own, which may fall short of a partly covered pixel.
    // The boxes are the picture's device pixels, at the ratio it was made for.
    const qreal ratio = source_ ? source_().devicePixelRatio() : devicePixelRatioF();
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
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), source_());
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized(event->size());
}

}  // namespace galton
