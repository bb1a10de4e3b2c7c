// SPDX-License-Identifier: MIT
// Starting the window system: where it cannot start, the true cause on standard error and exit
// status 1 instead of Qt's abort.
#pragma once

#include <string>

namespace galton {

// The name the program's own lines begin with: argv[0]'s file name, or "GaltonBoard" when the
// caller gave none (argc 0, an empty argv[0] or one that ends in a separator).
std::string ProgramName(int argc, const char* const* argv);

// The line printed when no display could be opened: what failed and how to run the program.
std::string NoDisplayLine(const std::string& programName);

// Lives while QApplication is being made. Qt reports a platform it cannot start as a fatal
// message and then aborts (status 134, a core dump, a hint to reinstall); meanwhile every message
// is held back. A fatal one ends the program with status 1 at once: when no display could be
// opened with the no-display line alone; otherwise with Qt's held lines (which plugin, what it
// said) and a last line of the program's own that names the cause, with the Debian package of a
// library the plugin could not load where that is known.
// Once QApplication is made, EnsureStarted() checks that the platform has a screen to show the
// window on, and once the window is shown EnsureShown() that the platform can show it; otherwise
// each ends the program the same way. Going out of scope restores
// the previous message handler and hands it the messages still held, in order, so nothing else
// changes. One guard at a time.
class PlatformStartGuard {
  public:
    explicit PlatformStartGuard(std::string programName);
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
    ~PlatformStartGuard();

    // Call once QApplication is made. Where the platform started without any screen, writes the
    // held lines and the cause and ends the program with status 1 at once: the half-started
    // platform is not taken down (its input handlers would only be reported as leaks).
    void EnsureStarted();

    // Call once the window is shown. Where the platform made a window of another kind than the
    // program paints into (vkkhrdisplay shows only Vulkan surfaces, says so and would run on with
    // nothing on the screen), writes the held lines and the cause and ends the program with
    // status 1 at once.
    void EnsureShown();
};

}  // namespace galton
