// SPDX-License-Identifier: MIT
// The boxes of device pixels a frame changes: a fixed number of them, so a frame allocates nothing.
#pragma once

#include <QRect>
#include <array>
#include <cstddef>

namespace galton {

// Boxes within a picture's bounds, in device pixels. When more boxes come than it holds, the
// area becomes their bounding box: never smaller than what was added, only coarser.
class ChangedArea {
  public:
    static constexpr size_t kCapacity = 96;

    // Empty, within a picture of this many device pixels.
    void Reset(const QRect& bounds);
    // The whole picture.
    void SetWhole();
    // Adds the part of the box that lies within the picture.
    void Add(const QRect& box);

    bool Empty() const { return count_ == 0; }
    bool Whole() const { return count_ == 1 && boxes_[0] == bounds_; }
    const QRect* begin() const { return boxes_.data(); }
    const QRect* end() const { return boxes_.data() + count_; }
    size_t size() const { return count_; }

  private:
    std::array<QRect, kCapacity> boxes_{};
    size_t count_ = 0;
    QRect bounds_;
};

}  // namespace galton
