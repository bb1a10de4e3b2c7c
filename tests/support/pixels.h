// SPDX-License-Identifier: MIT
// Reading pictures in tests: a pixel's colour, the board's colours as pixels hold them, regions,
// bounds and runs of one colour.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/colours.h"
#include "drawing/picture.h"

namespace galton::testing {

// Colour of device pixel (x, y), without alpha.
inline QRgb PixelAt(const QImage& image, int32_t x, int32_t y) {
    return image.pixel(x, y) & 0xffffff;
}
// One of the board's colours as PixelAt returns it.
constexpr QRgb Colour(const galton::Rgb& c) {
    return c.ToQRgb() & 0xffffff;
}

inline std::string Name(QRgb rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffff);
    return text;
}

// Number of 4-connected regions of exactly this colour.
inline int32_t CountRegions(const QImage& image, QRgb rgb) {
    const int32_t w = image.width();
    const int32_t h = image.height();
    std::vector<char> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<std::pair<int32_t, int32_t>> stack;
    int32_t regions = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (seen[static_cast<size_t>(y * w + x)] || PixelAt(image, x, y) != rgb) {
                continue;
            }
            ++regions;
            stack.push_back({x, y});
            seen[static_cast<size_t>(y * w + x)] = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                const int32_t next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h)
                        continue;
                    const auto i = static_cast<size_t>(n[1] * w + n[0]);
                    if (seen[i] || PixelAt(image, n[0], n[1]) != rgb)
                        continue;
                    seen[i] = 1;
                    stack.push_back({n[0], n[1]});
                }
            }
        }
    }
    return regions;
}

// Whether any pixel of the image has this colour.
inline bool HasColour(const QImage& image, QRgb rgb) {
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            if (PixelAt(image, x, y) == rgb) {
                return true;
            }
        }
    }
    return false;
}

// Separate runs of grey pixels along row y: the cup walls when y crosses the cups.
inline int32_t GreyRunsInRow(const QImage& image, int32_t y) {
    int32_t runs = 0;
    bool inRun = false;
    for (int32_t x = 0; x < image.width(); ++x) {
        const bool grey = PixelAt(image, x, y) == Colour(kGrey);
        if (grey && !inRun) {
            ++runs;
        }
        inRun = grey;
    }
    return runs;
}

// Smallest rectangle holding every pixel of this colour inside area; null when there is none.
inline QRect BoundsOf(const QImage& image, QRgb rgb, const QRect& area) {
    QRect bounds;
    for (int32_t y = area.top(); y <= area.bottom(); ++y) {
        for (int32_t x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(image, x, y) == rgb) {
                bounds = bounds.united(QRect(x, y, 1, 1));
            }
        }
    }
    return bounds;
}

// True when both images hold the same colours throughout area.
inline bool SameIn(const QImage& a, const QImage& b, const QRect& area) {
    for (int32_t y = area.top(); y <= area.bottom(); ++y) {
        for (int32_t x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The picture a plain TextOut of text in the given colours gives on a background of back.
inline QImage TextAlone(int32_t w, int32_t h, int32_t x, int32_t y, const QString& text,
                        const galton::Rgb& font, const galton::Rgb& brush,
                        const galton::Rgb& back) {
    Picture p(w, h);
    p.SetBrushColor(back.ToColor());
    p.Fill();
    p.SetFontSize(12);
    p.SetFontColor(font.ToColor());
    p.SetBrushColor(brush.ToColor());
    p.TextOut(x, y, text);
    return p.Image().copy();
}

}  // namespace galton::testing
