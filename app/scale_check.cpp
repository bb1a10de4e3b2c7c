// SPDX-License-Identifier: MIT
// The screens' scale factors checked at start-up, and what set them.
#include "scale_check.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <cmath>
#include <sstream>
#include <vector>

#include "window/usable_ratio.h"

namespace galton {

namespace {

// A variable's value as Qt reads a number from it, where it does.
std::optional<double> NumberIn(const char* variable) {
    if (!qEnvironmentVariableIsSet(variable)) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = qEnvironmentVariable(variable).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Whether Qt takes a factor from QT_SCREEN_SCALE_FACTORS: "1.5;2" or "NAME=1.5;...", each a
// number above 0 (others Qt passes over without a word).
bool ScreenFactorsGiven() {
    const QStringList entries =
        qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS").split(QLatin1Char(';'));
    for (const QString& entry : entries) {
        bool ok = false;
        const double factor = entry.mid(entry.lastIndexOf(QLatin1Char('=')) + 1).toDouble(&ok);
        if (ok && factor > 0) {
            return true;
        }
    }
    return false;
}

std::string Setting(const char* variable) {
    return std::string(variable) + "=" + qEnvironmentVariable(variable).toStdString();
}

// What made the ratio: QT_SCALE_FACTOR times the screen's own factor, which is
// QT_SCREEN_SCALE_FACTORS where Qt takes one from it, else QT_FONT_DPI where set, else what the
// screen itself gives (its resolution on X11). Only the variables Qt read and that changed the
// ratio are named.
std::vector<std::string> ScaleSources(qreal ratio) {
    std::vector<std::string> sources;
    const std::optional<double> factor = NumberIn("QT_SCALE_FACTOR");
    if (factor && *factor != 1) {
        sources.push_back(Setting("QT_SCALE_FACTOR"));
        if (!std::isfinite(*factor) || *factor == 0) {
            return sources;  // the product is that whatever the screen's own factor
        }
    }
    const qreal screenFactor = ratio / factor.value_or(1);
    if (std::isfinite(screenFactor) && std::abs(screenFactor - 1) < 1e-9) {
        return sources;
    }
    bool dpiGiven = false;
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &dpiGiven);
    if (ScreenFactorsGiven()) {
        sources.push_back(Setting("QT_SCREEN_SCALE_FACTORS"));
    } else if (dpiGiven && dpi > 0) {
        sources.push_back(Setting("QT_FONT_DPI"));
    } else {
        sources.emplace_back("the screen itself");
    }
    return sources;
}

}  // namespace

std::optional<std::string> UnusableScaleLine(const std::string& programName) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        if (UsableRatio(ratio)) {
            continue;
        }
        const std::vector<std::string> sources = ScaleSources(ratio);
        std::vector<std::string> variables;
        std::string setBy;
        for (const std::string& source : sources) {
            setBy += (setBy.empty() ? "" : " and ") + source;
            if (source.starts_with("QT_")) {
                variables.push_back(source.substr(0, source.find('=')));
            }
        }
        std::ostringstream line;
        line << programName << ": the screen's scale factor is " << ratio << " (set by " << setBy
             << "), the window can be shown only at " << kLeastUsableRatio << " to "
             << kMostUsableRatio << "; ";
        if (variables.empty()) {
            line << "set QT_SCALE_FACTOR to bring it within that range";
        } else {
            line << "change or unset " << variables.front();
            for (std::size_t i = 1; i < variables.size(); ++i) {
                line << " and " << variables[i];
            }
        }
        return line.str();
    }
    return std::nullopt;
}

}  // namespace galton
