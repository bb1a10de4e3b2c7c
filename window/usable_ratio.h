// SPDX-License-Identifier: MIT
// The device pixel ratios the window's pictures can be made at.
#pragma once

#include <QtGlobal>
#include <cmath>

namespace galton {

// The device pixel ratios the pictures are made at. Below the least, Qt's own screen geometry
// overflows; above the most, the least picture area (300 x 313) alone passes a hundred million
// device pixels, and making its pictures and glyphs takes minutes and gigabytes.
inline constexpr qreal kLeastUsableRatio = 0.1;
inline constexpr qreal kMostUsableRatio = 16.0;

// Whether the pictures can be made at the ratio: a finite number within the bounds above.
inline bool UsableRatio(qreal ratio) {
    return std::isfinite(ratio) && ratio >= kLeastUsableRatio && ratio <= kMostUsableRatio;
}

}  // namespace galton
