// SPDX-License-Identifier: MIT
// Systems without Debian's packages: no library is named by its package.
#include "library_packages.h"

namespace galton {

std::span<const LibraryPackage> LibraryPackages() {
    return {};
}

}  // namespace galton
