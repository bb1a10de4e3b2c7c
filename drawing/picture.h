// SPDX-License-Identifier: MIT
// A drawing surface over a QImage with its own current pen, brush and font.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <array>
#include <cstdint>

#include "drawing/changed_area.h"
#include "drawing/number_glyphs.h"
#include "drawing/spans.h"

namespace galton {

// Coordinates are logical pixels: x to the right, y down, origin at the top-left. On a device
// pixel ratio above 1 the image holds ratio x as many pixels each way, at the same geometry.
//
// Pen, brush and font stay set between drawings: whatever one drawing leaves set, the next one
// on the same picture starts with. Shapes and text are drawn without smoothing, so that their
// pixels are exact and the same on every machine.
class Picture {
  public:
    // A new picture is white, with a 1-pixel solid black pen, a solid white brush and the
    // 8-point default font in black.
    Picture(int32_t width, int32_t height, qreal devicePixelRatio = 1.0);
    // A picture with its tools but no pixels of its own: it draws only while it holds another
    // picture's pixels (ExchangePixels).
    struct NoPixels {};
    Picture(int32_t width, int32_t height, qreal devicePixelRatio, NoPixels);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int32_t Width() const { return width_; }    // logical pixels
    int32_t Height() const { return height_; }  // logical pixels
    qreal Ratio() const { return ratio_; }
    // The pixels. Paint or read them; do not keep a copy while the picture is drawn on, since
    // the picture writes into this very buffer.
    const QImage& Image() const { return image_; }

    // This picture's pixels become other's and other's become this one's; each keeps its own
    // tools. Both have the same size and ratio.
    void ExchangePixels(Picture& other);

    // While a clip is set, Rectangle, Ellipse and NumberOut change only the device pixels within
    // its boxes (the primitives of a frame); Fill, Pie, Line and TextOut ignore it. The clip must
    // outlive its use. nullptr: no clip.
    void SetClip(const ChangedArea* clip) { clip_ = clip; }
    SpanTarget Target() { return SpanTarget{image_, clip_}; }

    // The current tools.
    void SetPenColor(QColor color);
    void SetPenWidth(int32_t width);  // pixels, >= 1
    void SetBrushColor(QColor color);
    void SetFontColor(QColor color);
    void SetFontSize(int32_t points);  // points at 96 dpi
    int32_t PenWidth() const { return penWidth_; }
    int32_t FontSize() const { return fontPoints_; }
    const QFont& Font() const { return font_; }

    // The whole picture in the brush colour.
    void Fill();
    // Box (x1, y1)-(x2, y2) with its right and bottom edges excluded, filled with the brush and
    // outlined with the pen centred on the shape's edge.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The device pixels Rectangle or Ellipse of the same box would change with the current pen,
    // as a box: every one they set lies in it (the ellipse's holds exactly those).
    QRect RectangleArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    QRect EllipseArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // The part of the box's inscribed ellipse from the radial through (x3, y3) counterclockwise
    // to the radial through (x4, y4), closed by the two radials.
    void Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4);
    // A stroke of the current pen; pens wider than 1 have round ends.
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Text left-aligned with its top-left corner at (x, y), on a box of the brush colour.
    void TextOut(int32_t x, int32_t y, const QString& text);
    // TextOut of a number in decimal, pixel for pixel; stamps cached glyphs and allocates
    // nothing once the font has been used, unless the font's glyphs cannot be stamped at this
    // ratio (NumberGlyphs::Exact), when it draws the text on a scratch copy.
    void NumberOut(int32_t x, int32_t y, int32_t value);
    // Width of the text in the current font, in logical pixels.
    int32_t TextWidth(const QString& text);
    int32_t NumberWidth(int32_t value);  // TextWidth of the number in decimal
    // The device pixels NumberOut(x, y, value) would change with the current font, as a box.
    QRect NumberArea(int32_t x, int32_t y, int32_t value);
    // All of source onto this picture; both have the same size and device pixel ratio.
    void CopyFrom(const Picture& source);

  private:
    struct PenKey {
        QRgb rgb = 0;
        int32_t width = 0;
        QPen pen;
    };
    struct BrushKey {
        QRgb rgb = 0;
        QBrush brush;
    };
    // Where Rectangle lays the outline of a normalised box: the logical box the pen's outer edge
    // encloses, and the pen's pixels outside the shape's edge pixel (the rest lie inside it).
    struct Outline {
        int32_t left, top, width, height, before;
    };
    Outline OutlineOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    const QPen& PenFor(QRgb rgb, int32_t width);
    const QBrush& BrushFor(QRgb rgb);
    size_t FormatNumber(int32_t value);  // into number_, returns the length
    // The device box of the formatted number's background, at (x, y).
    QRect NumberBox(int32_t x, int32_t y, size_t length) const;
    // NumberOut by drawText, within the device box area and the clip.
    void DrawNumberText(int32_t x, int32_t y, size_t length, const QRect& area);
    void PrepareFont();
    void BeginPainting();
    // Whether a clip is set and the device box meets none of its boxes: nothing to draw.
    bool OutsideClip(const QRect& deviceBox) const;

    int32_t width_;
    int32_t height_;
    qreal ratio_;
    QImage image_;
    QPainter painter_;
    const ChangedArea* clip_ = nullptr;

    QColor penColor_;
    int32_t penWidth_ = 1;
    QColor brushColor_;
    QColor fontColor_;
    int32_t fontPoints_;
    QFont font_;
    bool fontDirty_ = true;
    int32_t fontAscent_ = 0;
    int32_t fontHeight_ = 0;
    NumberGlyphs glyphs_;
    std::array<char16_t, 12> number_{};
    QImage textScratch_;  // DrawNumberText's copy of the pixels, made on first use

    // Qt's pens and brushes allocate when made; the few a picture uses are made once and kept.
    std::array<PenKey, 8> pens_{};
    size_t penCount_ = 0;
    size_t penNext_ = 0;
    std::array<BrushKey, 8> brushes_{};
    size_t brushCount_ = 0;
    size_t brushNext_ = 0;
};

}  // namespace galton
