// SPDX-License-Identifier: MIT
// The keyboard focus made visible: a frame around the focused part of the picture area, shown
// once the focus has been moved with Tab or Shift+Tab and gone again at the next press of a mouse
// button in the window, so that the picture stays as designed for the mouse.
#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace galton {

class FocusFrame : public QWidget {
    Q_OBJECT
  public:
    // Watches the focus of the given widgets, which must be the area or its children.
    FocusFrame(QWidget* area, std::initializer_list<QWidget*> watched);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Follow(QWidget* focused);

    QWidget* area_;
    std::vector<QPointer<QWidget>> watched_;
    QPointer<QWidget> around_;  // the widget framed, while the frame shows
};

}  // namespace galton
