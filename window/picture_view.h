// SPDX-License-Identifier: MIT
// The picture area: shows one picture unscaled at its top-left corner.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "drawing/changed_area.h"

namespace galton {

class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);

    // Where the picture to show comes from; asked afresh on every paint, since the owner may
    // swap the buffer behind it. Call update() after the picture changes.
    using PictureSource = std::function<const QImage&()>;
    void SetPictureSource(PictureSource source);

    // Repaints the part of the area that shows the picture's changed device pixels.
    void ShowChanged(const ChangedArea& changed);

  signals:
    // The area's size changed (also the pending first size when it is shown).
    void Resized(QSize size);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    PictureSource source_;
};

}  // namespace galton
