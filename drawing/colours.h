// SPDX-License-Identifier: MIT
// The few colours the board is painted with, named once.
#pragma once

#include <QColor>

namespace galton {

struct Rgb {
    int r, g, b;
    constexpr QRgb ToQRgb() const { return qRgb(r, g, b); }
    QColor ToColor() const { return QColor(r, g, b); }
};

inline constexpr Rgb kYellow{255, 255, 0};   // background; behind the cup counts
inline constexpr Rgb kGrey{128, 128, 128};   // funnel and cup walls
inline constexpr Rgb kBlack{0, 0, 0};        // pegs
inline constexpr Rgb kRed{255, 0, 0};        // balls, bars and counts
inline constexpr Rgb kWhite{255, 255, 255};  // a picture before it is first painted
inline constexpr Rgb kBlue{0, 0, 255};       // the link labels' text, on kYellow; the focus frame

}  // namespace galton
