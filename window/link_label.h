// SPDX-License-Identifier: MIT
// A text label that works as a web link: hand cursor, clicked on a left-button release inside;
// a stop of the Tab key, where Enter or Space clicks it.
#pragma once

#include <QLabel>

namespace galton {

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    // Yellow behind the text, 13-pixel bold blue text, sized to the caption.
    explicit LinkLabel(const QString& caption, QWidget* parent = nullptr);

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace galton
