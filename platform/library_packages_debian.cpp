// SPDX-License-Identifier: MIT
// The Debian packages of the libraries Qt's xcb plugin loads.
#include "library_packages.h"

namespace galton {
namespace {

// Debian 12 and 13; libxcb-cursor0 from Qt 6.5 on.
constexpr LibraryPackage kLibraryPackages[] = {
    {"libxcb-cursor.so.0", "libxcb-cursor0"},
    {"libxcb-icccm.so.4", "libxcb-icccm4"},
    {"libxcb-image.so.0", "libxcb-image0"},
    {"libxcb-keysyms.so.1", "libxcb-keysyms1"},
    {"libxcb-randr.so.0", "libxcb-randr0"},
    {"libxcb-render.so.0", "libxcb-render0"},
    {"libxcb-render-util.so.0", "libxcb-render-util0"},
    {"libxcb-shape.so.0", "libxcb-shape0"},
    {"libxcb-shm.so.0", "libxcb-shm0"},
    {"libxcb-sync.so.1", "libxcb-sync1"},
    {"libxcb-util.so.1", "libxcb-util1"},
    {"libxcb-xfixes.so.0", "libxcb-xfixes0"},
    {"libxcb-xinput.so.0", "libxcb-xinput0"},
    {"libxcb-xkb.so.1", "libxcb-xkb1"},
    {"libxcb-glx.so.0", "libxcb-glx0"},
    {"libxcb.so.1", "libxcb1"},
    {"libxkbcommon.so.0", "libxkbcommon0"},
    {"libxkbcommon-x11.so.0", "libxkbcommon-x11-0"},
    {"libX11-xcb.so.1", "libx11-xcb1"},
    {"libX11.so.6", "libx11-6"},
    {"libSM.so.6", "libsm6"},
    {"libICE.so.6", "libice6"},
    {"libEGL.so.1", "libegl1"},
    {"libfontconfig.so.1", "libfontconfig1"},
    {"libQt6XcbQpa.so.6", "libqt6gui6"},
    {"libQt6DBus.so.6", "libqt6dbus6"},
};

}  // namespace

// Defined in library_packages_none.cpp too, so a program may link only one of the two.
// PackageOfLibrary walks the rows in order and returns the package of the first whose name, with a
// colon added, stands in the message at its start or after a space, parenthesis or slash:
// "libxcb.so.1: cannot open" gives libxcb1. A row therefore needs the full name with its version
// suffix and no colon.
std::span<const LibraryPackage> LibraryPackages() {
    // The span takes its length from the array and copies nothing; it stays valid because the
    // table has static storage.
    return kLibraryPackages;
}

}  // namespace galton
