# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix-threads compilers, which
# Qt needs). Used for Qt itself and for the program and its tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GALTON_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GALTON_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GALTON_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GALTON_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${GALTON_MINGW_TRIPLET})
# Programs run on the build machine; libraries and headers come from the target's tree (and from
# the prefixes named in CMAKE_PREFIX_PATH, such as the cross-built Qt).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
