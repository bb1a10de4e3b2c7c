// SPDX-License-Identifier: MIT
// The menu bar reached from the keyboard.
#include "keyboard_menu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <optional>

namespace galton {
namespace {

// The style as it is, except that Alt alone moves into the menu bar (some styles, Fusion among
// them, leave that out, and the menu could then be reached with the mouse only), and that the
// item the keys are on shows. A style draws that item as the current one, the way it draws the
// item under the mouse; where that looks like any other item (Fusion), it is drawn as the style
// draws the item whose menu is open.
class KeyboardMenuBarStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // The menu bar has its window's focus only while the keys are in it (the window itself
        // may not be active: without a window manager X11 activates none).
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
            widget->window()->focusWidget() == widget && (item->state & State_Selected) &&
            !(item->state & State_Sunken) && !ShowsCurrentItem(*item, widget)) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

  private:
    // Whether the style draws a current item otherwise than the others; found once, by drawing
    // both.
    bool ShowsCurrentItem(const QStyleOptionMenuItem& item, const QWidget* widget) const {
        if (!showsCurrentItem_) {
            const auto draw = [&](QStyle::State state) {
                QStyleOptionMenuItem option = item;
                option.rect = QRect(QPoint(0, 0), item.rect.size());
                option.state = state;
                QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                QProxyStyle::drawControl(CE_MenuBarItem, &option, &painter, widget);
                painter.end();
                return image;
            };
            const QStyle::State plain = item.state & ~State_Selected;
            showsCurrentItem_ = draw(plain | State_Selected) != draw(plain);
        }
        return *showsCurrentItem_;
    }

    mutable std::optional<bool> showsCurrentItem_;
};

// While a screen reader listens, Qt hands every key to it first and, when it is not wanted
// there, delivers the key again. The menu bar takes the second Alt for another press and leaves
// the menu at once, so Alt never reaches it while the menu bar has the focus: Escape leaves it.
class RepeatedAltFilter : public QObject {
  public:
    explicit RepeatedAltFilter(QMenuBar* menuBar) : QObject(menuBar), menuBar_(menuBar) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::ShortcutOverride && menuBar_->hasFocus() &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt;
    }

  private:
    QMenuBar* menuBar_;
};

// F10 goes the way Alt does: the menu bar enters its keyboard mode on a press and release of Alt
// seen by the window, which it has no other public way to ask for.
class F10ReachesMenuBar : public QObject {
  public:
    F10ReachesMenuBar(QWidget* window, QMenuBar* menuBar)
        : QObject(menuBar), window_(window), menuBar_(menuBar) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        if (menuBar_->hasFocus()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menuBar_, &escape);
        } else {
            // The state before each: QKeyEvent gives Alt's own event the modifiers after it.
            QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
            QCoreApplication::sendEvent(window_, &altDown);
            QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(window_, &altUp);
        }
        return true;
    }

  private:
    QWidget* window_;
    QMenuBar* menuBar_;
};

}  // namespace

void ReachMenuBarByKeyboard(QWidget& window, QMenuBar& menuBar) {
    auto* style = new KeyboardMenuBarStyle;
    style->setParent(&menuBar);
    menuBar.setStyle(style);
    // Installed after the menu bar's own filter on the window, so it comes first.
    window.installEventFilter(new RepeatedAltFilter(&menuBar));
    window.installEventFilter(new F10ReachesMenuBar(&window, &menuBar));
}

}  // namespace galton
