// SPDX-License-Identifier: MIT
// Starting the window system: a plain one-line failure instead of Qt's abort when no display can
// be opened.
#pragma once

#include <string>

namespace galton {

// The line printed when no display could be opened: what failed and how to run the program.
std::string NoDisplayLine(const std::string& programName);

// Lives while QApplication is being made. Qt reports a platform it cannot open as a fatal
// message and then aborts (status 134, a core dump, a hint to reinstall); meanwhile every message
// is held back. A fatal one writes failureLine alone to standard error and ends the program with
// status 1 at once. Once construction has succeeded the guard goes out of scope, which restores
// the previous message handler and hands it the held messages in order, so nothing else changes.
// One guard at a time.
class PlatformStartGuard {
  public:
    explicit PlatformStartGuard(std::string failureLine);
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
    ~PlatformStartGuard();
};

}  // namespace galton
