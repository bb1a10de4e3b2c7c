// SPDX-License-Identifier: MIT
// The items of a submenu run at their key before the menu bar gives the focus back.
#include "submenu_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>

namespace galton {
namespace {

class ItemRunsFirst : public QObject {
  public:
    ItemRunsFirst(QMenu* menu, QMenuBar* menuBar) : QObject(menu), menu_(menu), menuBar_(menuBar) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool activates =
            key == Qt::Key_Return || key == Qt::Key_Enter ||
            (key == Qt::Key_Space &&
             menu_->style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, menu_) != 0);
        QAction* item = menu_->activeAction();
        // Only from the menu bar's keyboard mode: with the mouse the focus never left.
        if (!activates || item == nullptr || item->menu() != nullptr || item->isSeparator() ||
            !item->isEnabled() || !menuBar_->hasFocus()) {
            return false;
        }
        // Closing the submenu leaves the focus with the menu bar.
        menu_->hide();
        item->trigger();
        if (menuBar_->hasFocus()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menuBar_, &escape);
        }
        return true;
    }

  private:
    QMenu* menu_;
    QMenuBar* menuBar_;
};

class ItemKeys : public QObject {
  public:
    ItemKeys(QWidget* widget, bool& keyDown) : QObject(widget), keyDown_(keyDown) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                keyDown_ = true;
                // Posted now, handled once the key has been: a later click or press is not it.
                QTimer::singleShot(0, this, [this] { keyDown_ = false; });
            }
        }
        return false;
    }

  private:
    bool& keyDown_;
};

}  // namespace

void WatchItemKeys(QWidget& widget, bool& keyDown) {
    widget.installEventFilter(new ItemKeys(&widget, keyDown));
}

void RunSubmenuItemsFirst(QMenu& menu, QMenuBar& menuBar) {
    menu.installEventFilter(new ItemRunsFirst(&menu, &menuBar));
}

}  // namespace galton
