// SPDX-License-Identifier: MIT
// Glyph masks rendered once with QPainter and stamped as pixel runs.
#include "number_glyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <cmath>

#include "spans.h"

namespace galton {
namespace {

// Where QPainter puts a glyph's origin on a scaled image, computed as it does: the text's origin
// and the advances before the glyph scaled apart and added, cut to 1/64 pixel, then the column
// floored and the row rounded (no vertical subpixel positions).
int32_t Fixed(qreal device) {
    return static_cast<int32_t>(device * 64.0);
}
int32_t GlyphColumn(int32_t x, int32_t advances, qreal ratio) {
    return Fixed(ratio * advances + ratio * x) >> 6;  // arithmetic shift: a floor
}
int32_t GlyphRow(int32_t y, qreal ratio) {
    return (Fixed(ratio * y) + 32) >> 6;
}

// Logical offsets at which a glyph is drawn again to see whether its pixels depend on where it
// falls within a device pixel; at a ratio of 1.25 they give every quarter.
constexpr int32_t kOffsetsTried[] = {1, 2, 3};

}  // namespace

std::vector<NumberGlyphs::Run> NumberGlyphs::Render(const QFont& font, QChar c, int32_t at,
                                                    qreal ratio) const {
    const QFontMetrics metrics(font);
    const int32_t w = metrics.horizontalAdvance(c) + 2 * at;
    const int32_t h = metrics.height() + 2 * at;
    QImage mask(static_cast<int32_t>(std::ceil(w * ratio)),
                static_cast<int32_t>(std::ceil(h * ratio)), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPoint(at, at + ascent_), QString(c));
    }
    // Runs are kept relative to the glyph's origin on the baseline, in device pixels.
    const int32_t originX = GlyphColumn(at, 0, ratio);
    const int32_t originY = GlyphRow(at + ascent_, ratio);
    std::vector<Run> runs;
    for (int32_t y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        int32_t x = 0;
        while (x < mask.width()) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < mask.width() && qAlpha(row[x]) != 0) {
                ++x;
            }
            runs.push_back(Run{y - originY, start - originX, x - originX});
        }
    }
    return runs;
}

void NumberGlyphs::Prepare(const QFont& font, qreal ratio) {
    ratio_ = ratio;
    const QFontMetrics metrics(font);
    ascent_ = metrics.ascent();
    // Room around the advance cell for ink that reaches past it.
    const int32_t margin = metrics.height();
    exact_ = true;
    const char16_t chars[] = u"0123456789-";
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const QChar c(chars[i]);
        Glyph& g = glyphs_[i];
        g.advance = metrics.horizontalAdvance(c);
        g.runs = Render(font, c, margin, ratio);
        g.ink = QRect();
        for (const Run& r : g.runs) {
            g.ink |= QRect(r.x0, r.y, r.x1 - r.x0, 1);
        }
    }
    // At a fractional ratio some fonts' glyphs depend on where they fall within a device pixel
    // (Windows draws its bitmap faces as the scaled outlines of their pixels; Liberation Sans
    // does so at 1.2). That is the font engine's way with the whole font, so one glyph shows it;
    // at a whole ratio every glyph falls on whole pixels.
    if (ratio != std::floor(ratio)) {
        for (const int32_t offset : kOffsetsTried) {
            if (exact_ &&
                Render(font, QChar(chars[0]), margin + offset, ratio) != glyphs_[0].runs) {
                exact_ = false;
            }
        }
    }
    if (!exact_) {
        // Then drawText puts a glyph's ink at most one device pixel off the mask's, either way.
        for (Glyph& g : glyphs_) {
            if (!g.ink.isEmpty()) {
                g.ink.adjust(-1, -1, 1, 1);
            }
        }
    }
}

int32_t NumberGlyphs::Width(const char16_t* text, size_t length) const {
    int32_t width = 0;
    for (size_t i = 0; i < length; ++i) {
        width += glyphs_[IndexOf(text[i])].advance;
    }
    return width;
}

QRect NumberGlyphs::InkBox(int32_t x, int32_t y, const char16_t* text, size_t length) const {
    const int32_t deviceY = GlyphRow(y + ascent_, ratio_);
    QRect box;
    int32_t advances = 0;
    for (size_t i = 0; i < length; ++i) {
        const Glyph& g = glyphs_[IndexOf(text[i])];
        if (!g.ink.isEmpty()) {
            box |= g.ink.translated(GlyphColumn(x, advances, ratio_), deviceY);
        }
        advances += g.advance;
    }
    return box;
}

void NumberGlyphs::Stamp(const SpanTarget& target, int32_t x, int32_t y, const char16_t* text,
                         size_t length, QRgb rgb) const {
    const int32_t deviceY = GlyphRow(y + ascent_, ratio_);
    int32_t advances = 0;
    for (size_t i = 0; i < length; ++i) {
        const Glyph& g = glyphs_[IndexOf(text[i])];
        const int32_t deviceX = GlyphColumn(x, advances, ratio_);
        for (const Run& r : g.runs) {
            target.Fill(deviceY + r.y, deviceX + r.x0, deviceX + r.x1, rgb);
        }
        advances += g.advance;
    }
}

}  // namespace galton
