// SPDX-License-Identifier: MIT
// Changed boxes with a fixed capacity.
#include "changed_area.h"

namespace galton {

void ChangedArea::Reset(const QRect& bounds) {
    bounds_ = bounds;
    count_ = 0;
}

void ChangedArea::SetWhole() {
    count_ = 0;
    if (!bounds_.isEmpty()) {
        boxes_[count_++] = bounds_;
    }
}

void ChangedArea::Add(const QRect& box) {
    const QRect part = box & bounds_;
    if (part.isEmpty()) {
        return;
    }
    // A box that one stored box already covers takes no slot; boxes that only partly overlap are
    // both kept.
    for (size_t i = 0; i < count_; ++i) {
        if (boxes_[i].contains(part)) {
            return;
        }
    }
    // With all 96 slots taken, the next box and the stored ones collapse into their bounding box,
    // leaving 95 slots free again.
    if (count_ == boxes_.size()) {
        QRect all = part;
        for (const QRect& b : *this) {
            all |= b;
        }
        boxes_[0] = all;
        count_ = 1;
        return;
    }
    boxes_[count_++] = part;
}

}  // namespace galton
