// SPDX-License-Identifier: MIT
// Font sizes at 96 dpi and the fallback families.
#include "fonts.h"

#include <QStringList>

namespace galton {
namespace {

// Liberation Sans has Arial's metrics, the nearest to "MS Sans Serif"; DejaVu Sans comes from
// Bitstream Vera, drawn like Verdana, the nearest to "MS Reference Sans Serif".
QStringList FamiliesFor(const QString& family) {
    if (family.compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0) {
        return {family, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    }
    return {family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

}  // namespace

int PointsToPixels(int points) {
    // Rounded as the platform rounds a point size to a character height (8 pt -> 11 px).
    const int scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

QFont PointFont(const QString& family, int points) {
    return PixelFont(family, PointsToPixels(points), false);
}

QFont PixelFont(const QString& family, int pixels, bool bold) {
    QFont font;
    font.setFamilies(FamiliesFor(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setBold(bold);
    return font;
}

}  // namespace galton
