// SPDX-License-Identifier: MIT
// Fonts by the names the board asks for, with a fallback installed on every machine.
#pragma once

#include <QFont>
#include <QString>

namespace galton {

// The font a new picture starts with, and the size it has.
inline constexpr const char* kDefaultFontFamily = "MS Sans Serif";
inline constexpr int kDefaultFontPoints = 8;

// The size of the funnel counter and the cup counts.
inline constexpr int kCountFontPoints = 12;

// The link labels' font: bold, a fixed pixel height.
inline constexpr const char* kLinkFontFamily = "MS Reference Sans Serif";
inline constexpr int kLinkFontPixels = 13;

// Whether PixelFont's text is bold.
enum class FontWeight { kNormal, kBold };

// Points at 96 dots per inch, whatever the screen's DPI: 12 pt = 16 px, 8 pt = 11 px.
int PointsToPixels(int points);

// A font of the family asked for if it is installed, otherwise of a close sans-serif that the
// set-up installs (Liberation Sans for "MS Sans Serif", DejaVu Sans for "MS Reference Sans
// Serif"). The size is in points at 96 dpi and so fixed in pixels.
QFont PointFont(const QString& family, int points);

// The same with the size in pixels, e.g. the 13-pixel bold labels.
QFont PixelFont(const QString& family, int pixels, FontWeight weight);

// The default font at its size: a new picture's, and the window's own.
QFont DefaultFont();
// The link labels' font.
QFont LinkFont();

}  // namespace galton
