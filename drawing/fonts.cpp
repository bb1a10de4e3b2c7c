// SPDX-License-Identifier: MIT
// Font sizes at 96 dpi and the fallback families.
#include "fonts.h"

#include <QStringList>

namespace galton {
namespace {

// Liberation Sans has Arial's metrics, the nearest to "MS Sans Serif"; DejaVu Sans comes from
// Bitstream Vera, drawn like Verdana, the nearest to "MS Reference Sans Serif".
QStringList FamiliesFor(const QString& family) {
    QStringList families{family};
#ifdef _WIN32
    // Windows has these two itself (the second replaces the first on newer releases), so they
    // come before the fallbacks of other systems, which it usually lacks.
    for (const char* windows : {"MS Sans Serif", "Microsoft Sans Serif"}) {
        if (!families.contains(QLatin1String(windows), Qt::CaseInsensitive)) {
            families.append(QLatin1String(windows));
        }
    }
#endif
    if (family.compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0) {
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    } else {
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    }
    return families;
}

}  // namespace

int PointsToPixels(int points) {
    // Rounded as the platform rounds a point size to a character height (8 pt -> 11 px).
    const int scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

QFont PointFont(const QString& family, int points) {
    return PixelFont(family, PointsToPixels(points), FontWeight::kNormal);
}

QFont PixelFont(const QString& family, int pixels, FontWeight weight) {
    QFont font;
    font.setFamilies(FamiliesFor(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setBold(weight == FontWeight::kBold);
    return font;
}

QFont DefaultFont() {
    return PointFont(QString::fromLatin1(kDefaultFontFamily), kDefaultFontPoints);
}

QFont LinkFont() {
    return PixelFont(QString::fromLatin1(kLinkFontFamily), kLinkFontPixels, FontWeight::kBold);
}

}  // namespace galton
