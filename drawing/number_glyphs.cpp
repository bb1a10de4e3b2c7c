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

// Device pixel of a logical coordinate as QPainter places a glyph: mapped in 1/64 pixel steps,
// then floored.
int32_t GlyphPixel(int32_t logical, qreal ratio) {
    const auto fixed = static_cast<int64_t>(std::llround(logical * ratio * 64.0));
    return static_cast<int32_t>(fixed >= 0 ? fixed / 64 : -((-fixed + 63) / 64));
}

}  // namespace

void NumberGlyphs::Prepare(const QFont& font, qreal ratio) {
    ratio_ = ratio;
    const QFontMetrics metrics(font);
    ascent_ = metrics.ascent();
    // Room around the advance cell for ink that reaches past it.
    const int32_t margin = metrics.height();
    const char16_t chars[] = u"0123456789-";
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const QChar c(chars[i]);
        Glyph& g = glyphs_[i];
        g.advance = metrics.horizontalAdvance(c);
        g.runs.clear();
        g.ink = QRect();

        const int32_t w = g.advance + 2 * margin;
        const int32_t h = metrics.height() + 2 * margin;
        QImage mask(static_cast<int32_t>(std::ceil(w * ratio)),
                    static_cast<int32_t>(std::ceil(h * ratio)),
                    QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(ratio);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPoint(margin, margin + metrics.ascent()), QString(c));
        }
        // Runs are kept relative to the glyph's origin on the baseline, in device pixels.
        const int32_t originX = GlyphPixel(margin, ratio);
        const int32_t originY = GlyphPixel(margin + ascent_, ratio);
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
                g.runs.push_back(Run{y - originY, start - originX, x - originX});
                g.ink |= QRect(start - originX, y - originY, x - start, 1);
            }
        }
    }
    prepared_ = true;
}

int32_t NumberGlyphs::Width(const char16_t* text, size_t length) const {
    int32_t width = 0;
    for (size_t i = 0; i < length; ++i) {
        width += glyphs_[IndexOf(text[i])].advance;
    }
    return width;
}

QRect NumberGlyphs::InkBox(int32_t x, int32_t y, const char16_t* text, size_t length) const {
    const int32_t deviceY = GlyphPixel(y + ascent_, ratio_);
    QRect box;
    int32_t penX = x;
    for (size_t i = 0; i < length; ++i) {
        const Glyph& g = glyphs_[IndexOf(text[i])];
        if (!g.ink.isEmpty()) {
            box |= g.ink.translated(GlyphPixel(penX, ratio_), deviceY);
        }
        penX += g.advance;
    }
    return box;
}

void NumberGlyphs::Stamp(const SpanTarget& target, int32_t x, int32_t y, const char16_t* text,
                         size_t length, QRgb rgb) const {
    const int32_t deviceY = GlyphPixel(y + ascent_, ratio_);
    int32_t penX = x;
    for (size_t i = 0; i < length; ++i) {
        const Glyph& g = glyphs_[IndexOf(text[i])];
        const int32_t deviceX = GlyphPixel(penX, ratio_);
        for (const Run& r : g.runs) {
            target.Fill(deviceY + r.y, deviceX + r.x0, deviceX + r.x1, rgb);
        }
        penX += g.advance;
    }
}

}  // namespace galton
