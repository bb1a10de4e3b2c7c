// SPDX-License-Identifier: MIT
// Pre-rendered glyph masks of the characters of decimal numbers, so that a number costs a few
// pixel runs instead of a text layout.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

#include "spans.h"

namespace galton {

// Masks of "0".."9" and "-" for one font at one device pixel ratio. Stamping a string gives the
// same pixels as QPainter::drawText of it, provided the font is unsmoothed, unkerned and fully
// hinted (whole-pixel advances), as the picture's fonts are, and Exact().
//
// What stamping saves, measured beside drawText in the same runs (Debian 12, Qt 6.4): 2 to 19 µs
// of a tick that takes 17 to 34 µs stamped, and 2.3 heap allocations a tick (drawing_bench);
// under Wine about 1.3 ms a number against 2 µs. On Linux the program's whole cost per tick
// stays within the noise of repaint_cost.sh (0.66 to 0.70 ms stamped, 0.70 to 0.74 ms by
// drawText, at ratio 1). The masks are needed either way: they give the widths and the ink
// boxes that a frame's changed boxes are made of.
class NumberGlyphs {
  public:
    // Renders the masks; call again when the font or the ratio changes.
    void Prepare(const QFont& font, qreal ratio);
    // Whether each glyph has the same pixels wherever it falls within a device pixel, so that
    // Stamp is exact. When not, InkBox still bounds what drawText sets, and Stamp must not be used.
    // Always at a whole ratio. At a fractional one it depends on the font, found out here:
    // Windows' bitmap "MS Sans Serif" is never exact (1.25 and 1.5 tried under Wine); Liberation
    // Sans at 16 px, the counts' font on Linux, is exact at 1.25, 1.333, 1.5 and 1.75 and not at
    // 1.1, 1.2, 1.3, 1.4, 1.6 or 1.8.
    bool Exact() const { return exact_; }

    // Logical width of the text; every character must be a digit or '-'.
    int32_t Width(const char16_t* text, size_t length) const;
    // The device pixels Stamp (or drawText) of the text at (x, y) sets, as a box; empty when it
    // sets none.
    QRect InkBox(int32_t x, int32_t y, const char16_t* text, size_t length) const;
    // Stamps the glyphs in rgb with the text box's top-left corner at logical (x, y).
    void Stamp(const SpanTarget& target, int32_t x, int32_t y, const char16_t* text, size_t length,
               QRgb rgb) const;

  private:
    struct Run {
        int32_t y, x0, x1;  // device pixels from the glyph's origin on its baseline
        bool operator==(const Run&) const = default;
    };
    struct Glyph {
        int32_t advance = 0;  // logical pixels
        std::vector<Run> runs;
        QRect ink;  // the runs' bounds, in the runs' coordinates
    };
    static size_t IndexOf(char16_t c) { return c == u'-' ? 10 : static_cast<size_t>(c - u'0'); }
    // The glyph's runs, drawn alone with its text box's top-left corner at logical (at, at).
    std::vector<Run> Render(const QFont& font, QChar c, int32_t at, qreal ratio) const;

    std::array<Glyph, 11> glyphs_;
    qreal ratio_ = 1.0;
    int32_t ascent_ = 0;
    bool exact_ = true;
};

}  // namespace galton
