// SPDX-License-Identifier: MIT
// The menu bar reached from the keyboard.
#include "keyboard_menu.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>

namespace galton {
namespace {

// The style as it is, except that Alt alone moves into the menu bar (some styles, Fusion among
// them, leave that out, and the menu could then be reached with the mouse only).
class AltReachesMenuBar : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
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

}  // namespace

void ReachMenuBarByKeyboard(QWidget& window, QMenuBar& menuBar) {
    auto* style = new AltReachesMenuBar;
    style->setParent(&menuBar);
    menuBar.setStyle(style);
    // Installed after the menu bar's own filter on the window, so it comes first.
    window.installEventFilter(new RepeatedAltFilter(&menuBar));
}

}  // namespace galton
