// SPDX-License-Identifier: MIT
// Drawing primitives on a QImage with the picture's own current pen, brush and font.
#include "picture.h"

#include <QFontMetrics>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "colours.h"
#include "fonts.h"
#include "spans.h"

namespace galton {
namespace {

// The small subtraction keeps floating-point error from adding a pixel: 110 * 1.1 comes out just
// above 121 and still gives 121, while 101 * 1.25 = 126.25 rounds up to 127.
int32_t DeviceLength(int32_t logical, qreal ratio) {
    return logical > 0 ? static_cast<int32_t>(std::ceil(logical * ratio - 1e-9)) : 0;
}

// Shapes are laid on pixel centres: pixel i covers [i, i + 1), so an edge drawn through i + 0.5
// with a pen of width p covers the p pixels centred on pixel i.
constexpr qreal kCentre = 0.5;

// The box's right and bottom edges are excluded, so the outline runs through the centre of the
// last pixel inside: x from 10 to 20 gives a left edge at 10.5 and a width of 9, ending at 19.5.
// Empty boxes give a zero size, not a negative one.
QRectF CentreBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    NormaliseBox(x1, y1, x2, y2);
    return QRectF(x1 + kCentre, y1 + kCentre, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0));
}

// Angle of (x, y) seen from the box's centre, in sixteenths of a degree, counterclockwise from
// three o'clock, as QPainter counts them.
int32_t AngleOf(const QRectF& box, int32_t x, int32_t y) {
    const qreal dx = x + kCentre - box.center().x();
    // The operands are swapped against dx because y grows downwards here, while the angle counts
    // upwards from three o'clock.
    const qreal dy = box.center().y() - (y + kCentre);
    if (dx == 0 && dy == 0) {
        return 0;
    }
    // atan2 gives -180 to 180 degrees, so the result lies within -2880 to 2880; a point straight
    // above the centre gives 90 * 16 = 1440.
    return static_cast<int32_t>(std::lround(std::atan2(dy, dx) * 180.0 / std::numbers::pi * 16.0));
}

}  // namespace

// Negative sizes become 0, and a ratio that is not above 0 becomes 1. image_ stays null and
// painter_ inactive, so the drawing methods return at once until ExchangePixels brings in pixels.
// The pixel-owning constructor delegates here and then adds its image.
Picture::Picture(int32_t width, int32_t height, qreal devicePixelRatio, NoPixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      penColor_(kBlack.ToColor()),
      brushColor_(kWhite.ToColor()),
      fontColor_(kBlack.ToColor()),
      fontPoints_(kDefaultFontPoints),
      font_(DefaultFont()) {
    // Unsmoothed, fully hinted and unkerned: whole-pixel glyphs at whole-pixel advances, the
    // same on every screen, and numbers can be stamped from per-character masks.
    font_.setStyleStrategy(QFont::NoAntialias);
    // These settings are made once and hold for every size, since SetFontSize changes only the
    // pixel size of font_.
    font_.setHintingPreference(QFont::PreferFullHinting);
    font_.setKerning(false);
}

Picture::Picture(int32_t width, int32_t height, qreal devicePixelRatio)
    : Picture(width, height, devicePixelRatio, NoPixels{}) {
    const int32_t dw = DeviceLength(width_, ratio_);
    const int32_t dh = DeviceLength(height_, ratio_);
    // A zero width or height leaves the image null, and the picture then ignores drawing calls.
    if (dw > 0 && dh > 0) {
        // One 32-bit value per pixel: the span code writes QRgb values straight into the rows, and
        // DrawNumberText copies them as such.
        image_ = QImage(dw, dh, QImage::Format_RGB32);
        // Set before painting begins, so that the painter takes logical coordinates and scales
        // them itself.
        image_.setDevicePixelRatio(ratio_);
        image_.fill(kWhite.ToQRgb());
        BeginPainting();
    }
}

// A painter loses its settings when it begins on an image, so the hints and the font are set again
// here. Pens and brushes need no such care: each drawing that uses them sets them first.
void Picture::BeginPainting() {
    if (image_.isNull()) {
        return;
    }
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    // A font that is still dirty is left to PrepareFont, which hands it to the painter together
    // with fresh metrics and masks.
    if (!fontDirty_) {
        painter_.setFont(font_);
    }
}

// Both painters must end before the swap, since each is bound to the image it began on, and begin
// again on the image received. The swap exchanges only the image handles and copies no pixels.
// Sizes, ratios and glyph masks stay where they are, which is why the two pictures have to agree
// in size and ratio.
void Picture::ExchangePixels(Picture& other) {
    if (painter_.isActive()) {
        painter_.end();
    }
    if (other.painter_.isActive()) {
        other.painter_.end();
    }
    std::swap(image_, other.image_);
    BeginPainting();
    other.BeginPainting();
}

// The painter ends while its image still exists.
Picture::~Picture() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

void Picture::SetPenColor(QColor color) {
    penColor_ = color;
}
void Picture::SetPenWidth(int32_t width) {
    // At least 1, so that the outline in OutlineOf always covers the edge pixel itself.
    penWidth_ = std::max(width, 1);
}
void Picture::SetBrushColor(QColor color) {
    brushColor_ = color;
}
void Picture::SetFontColor(QColor color) {
    fontColor_ = color;
}

// Only marks the font as changed; metrics and glyph masks are rebuilt by PrepareFont when text or
// a number next needs them, so several changes in between cost one rebuild. An unchanged size
// returns early and keeps the masks.
void Picture::SetFontSize(int32_t points) {
    if (points == fontPoints_) {
        return;
    }
    fontPoints_ = points;
    font_.setPixelSize(std::max(PointsToPixels(points), 1));
    fontDirty_ = true;
}

// Looks through the filled slots and makes the pen only when none matches. The reference points
// into the cache, so it holds only until its slot is reused; callers pass it straight to a
// painter.
const QPen& Picture::PenFor(QRgb rgb, int32_t width) {
    for (size_t i = 0; i < penCount_; ++i) {
        if (pens_[i].rgb == rgb && pens_[i].width == width) {
            return pens_[i].pen;
        }
    }
    // A full cache reuses its slots in turn; a picture uses only a handful of pens.
    PenKey& slot = pens_[penNext_];
    // The count stops at the array's size while the next slot wraps round: with 8 slots filled, a
    // ninth pen replaces the one in slot 0.
    penNext_ = (penNext_ + 1) % pens_.size();
    penCount_ = std::min(penCount_ + 1, pens_.size());
    slot.rgb = rgb;
    slot.width = width;
    slot.pen = QPen(QBrush(QColor(rgb)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return slot.pen;
}

// The same scheme as PenFor, with the colour alone as the key.
const QBrush& Picture::BrushFor(QRgb rgb) {
    for (size_t i = 0; i < brushCount_; ++i) {
        if (brushes_[i].rgb == rgb) {
            return brushes_[i].brush;
        }
    }
    BrushKey& slot = brushes_[brushNext_];
    brushNext_ = (brushNext_ + 1) % brushes_.size();
    brushCount_ = std::min(brushCount_ + 1, brushes_.size());
    slot.rgb = rgb;
    slot.brush = QBrush(QColor(rgb));
    return slot.brush;
}

void Picture::Fill() {
    if (!painter_.isActive()) {
        return;
    }
    painter_.fillRect(QRect(0, 0, width_, height_), brushColor_);
}

// Expects a normalised box. An even pen cannot be centred on a pixel, and the extra one goes right
// and down: with width 4, before is 1 and after is 2, so x from 10 to 20 gives left 9 and width
// 13, pixels 9 to 21. The left strip covers 9 to 12 and the right one 18 to 21.
Picture::Outline Picture::OutlineOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    const int32_t before = (penWidth_ - 1) / 2;  // pen pixels outside the edge pixel
    const int32_t after = penWidth_ / 2;         // pen pixels inside it
    return Outline{x1 - before, y1 - before, x2 - x1 + before + after, y2 - y1 + before + after,
                   before};
}

void Picture::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!painter_.isActive()) {
        return;
    }
    // Puts the corners in order for the code below; a box without width or height draws nothing,
    // not even an outline.
    if (!NormaliseBox(x1, y1, x2, y2)) {
        return;
    }
    // Filled span by span rather than stroked: exact pixels at any pen width, the same pixels
    // QPainter's fillRect gives, and within the clip.
    const SpanTarget target = Target();
    const auto fill = [this, &target](int32_t x, int32_t y, int32_t w, int32_t h, QRgb rgb) {
        target.FillBox(DeviceFillBox(x, y, w, h, ratio_), rgb);
    };
    // The brush fills the whole box, edge pixels included, so it has to come before the pen's four
    // strips, which cover its border.
    fill(x1, y1, x2 - x1, y2 - y1, brushColor_.rgb());
    const Outline outline = OutlineOf(x1, y1, x2, y2);
    const QRgb pen = penColor_.rgb();
    fill(outline.left, outline.top, outline.width, penWidth_, pen);
    // y2 - 1 is the last row inside the box; with y2 = 20 and a pen of 3 the strip takes rows 18
    // to 20.
    fill(outline.left, y2 - 1 - outline.before, outline.width, penWidth_, pen);
    fill(outline.left, outline.top, penWidth_, outline.height, pen);
    fill(x2 - 1 - outline.before, outline.top, penWidth_, outline.height, pen);
}

// One box around all four strips is enough, as the brush's fill lies within it. Its far edges are
// the same logical coordinates at which the right and bottom strips end, so they round to the same
// device pixels as in Rectangle.
QRect Picture::RectangleArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    NormaliseBox(x1, y1, x2, y2);
    const Outline outline = OutlineOf(x1, y1, x2, y2);
    return DeviceFillBox(outline.left, outline.top, outline.width, outline.height, ratio_);
}

bool Picture::OutsideClip(const QRect& deviceBox) const {
    if (clip_ == nullptr) {
        return false;
    }
    // A clip without boxes meets nothing, so everything then counts as outside.
    for (const QRect& box : *clip_) {
        if (box.intersects(deviceBox)) {
            return false;
        }
    }
    return true;
}

void Picture::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!painter_.isActive()) {
        return;
    }
    // The area is worked out only when a clip is set, because EllipseArea walks every row of the
    // ellipse.
    if (clip_ != nullptr && OutsideClip(EllipseArea(x1, y1, x2, y2))) {
        return;
    }
    FillEllipse(Target(), ratio_, x1, y1, x2, y2, penWidth_, penColor_.rgb(), brushColor_.rgb());
}

QRect Picture::EllipseArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return EllipseBox(ratio_, x1, y1, x2, y2, penWidth_);
}

void Picture::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
    if (!painter_.isActive()) {
        return;
    }
    const QRectF box = CentreBox(x1, y1, x2, y2);
    const int32_t start = AngleOf(box, x3, y3);
    int32_t span = AngleOf(box, x4, y4) - start;
    // The sweep has to run counterclockwise, so a negative difference gets a full turn: from
    // straight up (1440) to three o'clock (0) is -1440, which becomes 4320, or 270 degrees. Equal
    // angles give the whole ellipse.
    if (span <= 0) {
        span += 360 * 16;
    }
    // The painter still holds whatever pen the last Line, Pie or TextOut gave it, so the current
    // tools are set for each drawing.
    painter_.setPen(PenFor(penColor_.rgb(), penWidth_));
    painter_.setBrush(BrushFor(brushColor_.rgb()));
    painter_.drawPie(box, start, span);
}

void Picture::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!painter_.isActive()) {
        return;
    }
    painter_.setPen(PenFor(penColor_.rgb(), penWidth_));
    painter_.drawLine(QPointF(x1 + kCentre, y1 + kCentre), QPointF(x2 + kCentre, y2 + kCentre));
}

// Has to run before fontAscent_, fontHeight_ or glyphs_ is read. Without an active painter the
// font is still prepared, and BeginPainting sets it later, as it is no longer dirty.
void Picture::PrepareFont() {
    if (!fontDirty_) {
        return;
    }
    const QFontMetrics metrics(font_);
    fontAscent_ = metrics.ascent();
    fontHeight_ = metrics.height();
    if (painter_.isActive()) {
        painter_.setFont(font_);
    }
    glyphs_.Prepare(font_, ratio_);
    fontDirty_ = false;
}

int32_t Picture::TextWidth(const QString& text) {
    // Measures font_ directly, which SetFontSize updates at once, so no PrepareFont is needed.
    return QFontMetrics(font_).horizontalAdvance(text);
}

void Picture::TextOut(int32_t x, int32_t y, const QString& text) {
    if (!painter_.isActive()) {
        return;
    }
    PrepareFont();
    // The background goes first, or it would cover the text. drawText places the baseline, hence
    // the ascent added to y below.
    painter_.fillRect(QRect(x, y, TextWidth(text), fontHeight_), brushColor_);
    painter_.setPen(PenFor(fontColor_.rgb(), 1));
    painter_.drawText(QPoint(x, y + fontAscent_), text);
}

// The result stays in number_ until the next call, and NumberBox and DrawNumberText read it from
// there. Twelve places suffice: the longest number, -2147483648, takes 11.
size_t Picture::FormatNumber(int32_t value) {
    std::array<char16_t, 12> reversed{};
    size_t n = 0;
    // Digits taken from the negative magnitude, so that INT32_MIN needs no care.
    int32_t rest = value > 0 ? -value : value;
    do {
        // The remainder of a negative number is zero or negative, so subtracting it gives the
        // digit: -42 yields '2', then '4', which the loop below turns round to "-42". The do loop
        // runs once for 0 and gives "0".
        reversed[n++] = static_cast<char16_t>(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    size_t length = 0;
    if (value < 0) {
        number_[length++] = u'-';
    }
    while (n > 0) {
        number_[length++] = reversed[--n];
    }
    return length;
}

int32_t Picture::NumberWidth(int32_t value) {
    PrepareFont();
    const size_t length = FormatNumber(value);
    return glyphs_.Width(number_.data(), length);
}

// Relies on PrepareFont and FormatNumber having run for this number.
QRect Picture::NumberBox(int32_t x, int32_t y, size_t length) const {
    return DeviceFillBox(x, y, glyphs_.Width(number_.data(), length), fontHeight_, ratio_);
}

QRect Picture::NumberArea(int32_t x, int32_t y, int32_t value) {
    PrepareFont();
    const size_t length = FormatNumber(value);
    // Both boxes are needed: ink can reach past the glyphs' advances, and the background covers
    // pixels without ink.
    return NumberBox(x, y, length) | glyphs_.InkBox(x, y, number_.data(), length);
}

void Picture::NumberOut(int32_t x, int32_t y, int32_t value) {
    if (!painter_.isActive()) {
        return;
    }
    PrepareFont();
    const size_t length = FormatNumber(value);
    const QRect box = NumberBox(x, y, length);
    if (clip_ != nullptr && OutsideClip(box | glyphs_.InkBox(x, y, number_.data(), length))) {
        return;
    }
    // Masks that depend on the position within a device pixel cannot be stamped here, so the text
    // is drawn afresh.
    if (!glyphs_.Exact()) {
        DrawNumberText(x, y, length, box | glyphs_.InkBox(x, y, number_.data(), length));
        return;
    }
    const SpanTarget target = Target();
    target.FillBox(box, brushColor_.rgb());
    glyphs_.Stamp(target, x, y, number_.data(), length, fontColor_.rgb());
}

void Picture::DrawNumberText(int32_t x, int32_t y, size_t length, const QRect& area) {
    // Cutting the area to the image keeps the row copies below within both buffers.
    const QRect box = area & image_.rect();
    if (box.isEmpty()) {
        return;
    }
    // TextOut on a copy of the area, with the same transform, font and tools, so that the pixels
    // are TextOut's; then only the clip's part is copied back.
    if (textScratch_.size() != image_.size() || textScratch_.format() != image_.format()) {
        textScratch_ = QImage(image_.size(), image_.format());
        textScratch_.setDevicePixelRatio(ratio_);
    }
    const auto rowBytes = static_cast<size_t>(box.width()) * sizeof(QRgb);
    for (int32_t row = box.top(); row <= box.bottom(); ++row) {
        // The present pixels come along because the area can reach past the text's background;
        // what the text leaves alone is then written back unchanged.
        std::memcpy(textScratch_.scanLine(row) + box.left() * sizeof(QRgb),
                    image_.constScanLine(row) + box.left() * sizeof(QRgb), rowBytes);
    }
    const QString text(reinterpret_cast<const QChar*>(number_.data()),
                       static_cast<qsizetype>(length));
    {
        // The inner scope ends this painter before the scratch pixels are read.
        QPainter p(&textScratch_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font_);
        p.fillRect(QRect(x, y, TextWidth(text), fontHeight_), brushColor_);
        p.setPen(PenFor(fontColor_.rgb(), 1));
        p.drawText(QPoint(x, y + fontAscent_), text);
    }
    const SpanTarget target = Target();
    for (int32_t row = box.top(); row <= box.bottom(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(textScratch_.constScanLine(row));
        int32_t start = box.left();
        // Goes one column past the end to write the last run, and the first test keeps that column
        // from being read. With colours A, A, B in columns 5 to 7, column 7 writes A over 5 and 6,
        // and column 8 writes B over 7.
        for (int32_t col = box.left() + 1; col <= box.right() + 1; ++col) {
            if (col > box.right() || from[col] != from[start]) {
                target.Fill(row, start, col, from[start]);
                start = col;
            }
        }
    }
}

void Picture::CopyFrom(const Picture& source) {
    if (!painter_.isActive() || source.image_.isNull()) {
        return;
    }
    // With equal size and format the buffers have the same layout and can be copied whole;
    // otherwise the painter draws the source.
    if (source.image_.size() == image_.size() && source.image_.format() == image_.format()) {
        std::memcpy(image_.bits(), source.image_.constBits(),
                    static_cast<size_t>(image_.sizeInBytes()));
        return;
    }
    painter_.drawImage(QPointF(0, 0), source.image_);
}

}  // namespace galton
