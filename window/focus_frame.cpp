// SPDX-License-Identifier: MIT
// The keyboard focus made visible.
#include "focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "drawing/colours.h"

namespace galton {
namespace {

constexpr int kWidth = 2;  // the frame's width in pixels

}  // namespace

FocusFrame::FocusFrame(QWidget* area, std::initializer_list<QWidget*> watched)
    : QWidget(area), area_(area) {
    // Never in the way of the mouse, and only the frame's own pixels are painted.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    watched_.assign(watched.begin(), watched.end());
    // Application-wide: a mouse press goes to whatever part of the window lies under the
    // pointer, and a widget that takes the focus by Tab only never gets it from the mouse.
    qApp->installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the application passes here, the picture's repaints at every tick among
    // them: all but the few it follows go by at the cost of one switch.
    const QEvent::Type type = event->type();
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn:
        case QEvent::Move:
        case QEvent::Resize:
            break;
        default:
            return false;
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (around_ != nullptr && widget->window() == area_->window()) {
            Follow(nullptr);
        }
        return false;
    }
    if (std::find(watched_.begin(), watched_.end(), widget) == watched_.end()) {
        return false;
    }
    if (type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason) {
            Follow(nullptr);
        } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                   isVisible()) {
            // Shown by Tab; kept when the focus comes back from a menu or a message box.
            Follow(widget);
        }
    } else if (widget == around_) {
        Follow(widget);  // moved or resized
    }
    return false;
}

void FocusFrame::Follow(QWidget* focused) {
    around_ = focused;
    if (focused == nullptr) {
        hide();
        return;
    }
    // The area is framed just inside its edge, a label just outside its own.
    QRect box = focused == area_ ? area_->rect()
                                 : QRect(focused->pos(), focused->size())
                                       .adjusted(-kWidth - 1, -kWidth - 1, kWidth + 1, kWidth + 1);
    box &= area_->rect();
    setGeometry(box);
    // Only the ring is this widget's: repaints of the picture inside it never reach it.
    const QRect all(QPoint(0, 0), box.size());
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    raise();
    show();
    update();
}

void FocusFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kBlue.ToColor());
}

}  // namespace galton
