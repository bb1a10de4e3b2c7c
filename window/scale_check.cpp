// SPDX-License-Identifier: MIT
// The scale factors the window can be shown at.
#include "scale_check.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <sstream>

namespace galton {

// Checks each screen's ratio against inclusive bounds, so 0.1 and 16 both pass, and words the
// first failure as a line without a newline, which the caller must print.
bool UsableRatio(qreal ratio) {
    return std::isfinite(ratio) && ratio >= kLeastUsableRatio && ratio <= kMostUsableRatio;
}

std::optional<std::string> UnusableScaleLine(const std::string& programName) {
    // One screen out of range is enough: with ratios 1 and 20 the loop skips the first and reports
    // 20. An empty screen list yields no line.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        if (UsableRatio(ratio)) {
            continue;
        }
        std::ostringstream line;
        line << programName << ": the screen's scale factor is " << ratio
             << ", the window can be shown only at " << kLeastUsableRatio << " to "
             << kMostUsableRatio << "; set QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS within "
             << "that range or unset them";
        return line.str();
    }
    return std::nullopt;
}

}  // namespace galton
