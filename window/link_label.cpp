// SPDX-License-Identifier: MIT
// A text label that works as a web link.
#include "link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "drawing/colours.h"
#include "drawing/fonts.h"

namespace galton {

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setFont(LinkFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kYellow.ToColor());
    colours.setColor(QPalette::WindowText, kBlue.ToColor());
    setPalette(colours);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    // Reached with Tab only: a click opens the page and leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The press grabbed the mouse, so a release inside means the press was here as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!event->isAutoRepeat()) {
                emit Clicked();
            }
            event->accept();
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

// QLabel lays its text out anew, a pixel higher, once it has had the focus: the caption stays
// where it is drawn without.
void LinkLabel::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call): QLabel's, on purpose
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);  // NOLINT(bugprone-parent-virtual-call): QLabel's, on purpose
}

}  // namespace galton
