// SPDX-License-Identifier: MIT
// The scale factors the window can be shown at, checked before any picture is made.
#pragma once

#include <QtGlobal>
#include <optional>
#include <string>

namespace galton {

// The device pixel ratios the pictures are made at. Below the least, Qt's own screen geometry
// overflows; above the most, the least picture area (300 x 313) alone passes a hundred million
// device pixels, and making its pictures and glyphs takes minutes and gigabytes.
inline constexpr qreal kLeastUsableRatio = 0.1;
inline constexpr qreal kMostUsableRatio = 16.0;

// Whether the pictures can be made at the ratio: a finite number within the bounds above.
bool UsableRatio(qreal ratio);

// The line to print and end with when a screen has a ratio the window cannot be shown at (as
// QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS can give it); none when all screens are usable.
// Needs the QGuiApplication.
std::optional<std::string> UnusableScaleLine(const std::string& programName);

}  // namespace galton
