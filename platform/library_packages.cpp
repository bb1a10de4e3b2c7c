// SPDX-License-Identifier: MIT
// Finding the library a loader message names in the table of this system's packages.
#include "library_packages.h"

namespace galton {

std::string PackageOfLibrary(std::string_view loaderMessage) {
    // The loader names the library first, then a colon: "libfoo.so.1: cannot open ...". Qt puts
    // the plugin's own path and a parenthesis in front.
    for (const auto& [library, package] : LibraryPackages()) {
        const std::string named = std::string(library) + ":";
        for (std::size_t at = loaderMessage.find(named); at != std::string_view::npos;
             at = loaderMessage.find(named, at + 1)) {
            const char before = at == 0 ? ' ' : loaderMessage[at - 1];
            if (before == ' ' || before == '(' || before == '/') {
                return package;
            }
        }
    }
    return {};
}

}  // namespace galton
