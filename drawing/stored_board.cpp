// SPDX-License-Identifier: MIT
// The empty board as runs of equal pixels.
#include "stored_board.h"

#include <algorithm>

namespace galton {

// Scans each row left to right, closing a run where the colour changes or the row ends, so no run
// crosses rows: pixels A A B become {2, A}, {3, B}.
void StoredBoard::Keep(const QImage& image) {
    width_ = image.width();
    height_ = image.height();
    runs_.clear();
    // The leading 0 is row 0's start; each row then appends its end, giving height_ + 1 entries,
    // so y + 1 is a valid index even for the last row.
    rowStart_.assign(1, 0);
    rowStart_.reserve(static_cast<size_t>(height_) + 1);
    for (int32_t y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int32_t x = 0;
        while (x < width_) {
            const QRgb rgb = row[x];
            while (x < width_ && row[x] == rgb) {
                ++x;
            }
            runs_.push_back(Run{x, rgb});
        }
        rowStart_.push_back(runs_.size());
    }
    runs_.shrink_to_fit();
}

void StoredBoard::RestoreBox(QImage& image, const QRect& box) const {
    // A box outside the board leaves an empty part, and the row loop does not run.
    const QRect part = box & QRect(0, 0, width_, height_);
    const int32_t x0 = part.left();
    const int32_t x1 = part.right() + 1;
    for (int32_t y = part.top(); y <= part.bottom(); ++y) {
        const Run* first = runs_.data() + rowStart_[static_cast<size_t>(y)];
        const Run* last = runs_.data() + rowStart_[static_cast<size_t>(y) + 1];
        // The first run that ends after x0, then on while runs begin before x1.
        const Run* run =
            std::upper_bound(first, last, x0, [](int32_t x, const Run& r) { return x < r.end; });
        // Runs store only their ends, so start carries each beginning: with ends 4, 10, 20 and x0
        // = 6, x1 = 12, the fills are 6..9 and 10..11.
        int32_t start = x0;
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (; run != last && start < x1; ++run) {
            const int32_t stop = std::min(run->end, x1);
            std::fill(pixels + start, pixels + stop, run->rgb);
            start = stop;
        }
    }
}

void StoredBoard::Restore(const SpanTarget& target) const {
    // RestoreBox clips to the kept size, not the image's, so a smaller image would be written out
    // of bounds.
    if (Empty() || target.image.width() != width_ || target.image.height() != height_) {
        return;
    }
    if (target.clip == nullptr) {
        RestoreBox(target.image, QRect(0, 0, width_, height_));
        return;
    }
    for (const QRect& box : *target.clip) {
        RestoreBox(target.image, box);
    }
}

}  // namespace galton
