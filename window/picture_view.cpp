// The picture area: shows one picture unscaled at its top-left corner.
#include "picture_view.h"

#include <QPainter>
#include <QResizeEvent>

namespace galton {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // The picture covers the whole area, so nothing needs erasing before it is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::SetPictureSource(PictureSource source) {
    source_ = std::move(source);
    update();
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
