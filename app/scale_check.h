// SPDX-License-Identifier: MIT
// The screens' scale factors, checked at start-up before any picture is made.
#pragma once

#include <optional>
#include <string>

namespace galton {

// The line to print and end with when a screen has a ratio the window cannot be shown at (as
// QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS can give it); none when all screens are usable.
// Needs the QGuiApplication.
std::optional<std::string> UnusableScaleLine(const std::string& programName);

}  // namespace galton
