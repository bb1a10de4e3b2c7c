// SPDX-License-Identifier: MIT
// The help message's text, lines separated by single carriage returns.
#pragma once

#include "model/geometry.h"

namespace galton {

// The text names the settings' limits in words of its own; it changes with them.
static_assert(kMinCups == 5 && kMaxCups == 10 && kMinSpeed == 1 && kMaxSpeed == 5,
              "the help text gives the limits of the cups and the speed");

// Nine lines; the message box layer shows each carriage return as a line break.
inline constexpr const char* kHelpText =
    "В файл   dann.txt\r"
    "\r"
    "запишите число шаров в воронке,\r"
    "в следующей строке количество стаканов (от 5 до 10),\r"
    "в третьей строке скорость (числом от 1 до 5)\r"
    "\r"
    "В меню выберите: Файл -> Читать данные\r"
    "\r"
    "Остается нажать СТАРТ... ";

}  // namespace galton
