// SPDX-License-Identifier: MIT
// A text label that works as a web link: hand cursor, clicked on a left-button release inside.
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
};

}  // namespace galton
