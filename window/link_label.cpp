// SPDX-License-Identifier: MIT
// A text label that works as a web link.
#include "link_label.h"

#include <QMouseEvent>

#include "drawing/fonts.h"

namespace galton {

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setFont(PixelFont(QStringLiteral("MS Reference Sans Serif"), 13, true));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 0));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The press grabbed the mouse, so a release inside means the press was here as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

}  // namespace galton
