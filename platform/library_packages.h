// SPDX-License-Identifier: MIT
// Which package of the system holds a library that Qt's platform plugins load, so that a plugin
// that cannot load names what to install.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace galton {

// The libraries PackageOfLibrary knows, each by its file name, with its package. Debian's on
// Linux; none on other systems.
struct LibraryPackage {
    const char* library;
    const char* package;
};
std::span<const LibraryPackage> LibraryPackages();

// The Debian package that holds a library the platform plugins load, from the start of a loader
// message ("libxcb-cursor.so.0: cannot open shared object file"); empty where it is not known.
std::string PackageOfLibrary(std::string_view loaderMessage);

}  // namespace galton
