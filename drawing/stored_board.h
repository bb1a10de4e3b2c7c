// SPDX-License-Identifier: MIT
// The empty board kept as runs of equal pixels: the few flat colours of a board take a small
// fraction of a whole picture's memory, and any box of it can be put back into a frame.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "spans.h"

namespace galton {

class StoredBoard {
  public:
    // Keeps the image's pixels (32-bit formats), replacing what was kept before.
    void Keep(const QImage& image);
    bool Empty() const { return rowStart_.empty(); }

    // Puts the kept pixels back into the target, within its clip if it has one. The target has
    // the kept size. Allocates nothing.
    void Restore(const SpanTarget& target) const;

  private:
    struct Run {
        int32_t end;  // one past the run's last pixel in its row
        QRgb rgb;
    };
    void RestoreBox(QImage& image, const QRect& box) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Run> runs_;
    std::vector<size_t> rowStart_;  // runs of row y: runs_[rowStart_[y]] .. runs_[rowStart_[y + 1]]
};

}  // namespace galton
