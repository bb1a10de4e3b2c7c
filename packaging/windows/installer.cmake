# SPDX-License-Identifier: MIT
# The Windows installer, made with CPack's NSIS generator (Debian's nsis): into the 64-bit
# Program Files, a Start-menu entry, an uninstaller; the files are those of the portable folder.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME GaltonBoard)
set(CPACK_PACKAGE_VENDOR "Galton board")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Galton board simulation")
set(CPACK_PACKAGE_FILE_NAME GaltonBoard-${PROJECT_VERSION}-windows-x64-setup)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Доска Гальтона")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY GaltonBoard)
# The installer itself is a 32-bit program; the program it installs is 64-bit.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Доска Гальтона")
set(CPACK_NSIS_DISPLAY_NAME "Доска Гальтона")
set(CPACK_PACKAGE_EXECUTABLES GaltonBoard "Доска Гальтона")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME GaltonBoard.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# It names things in Russian, so a Unicode installer: CMake's own script template with that
# said first (makensis reads the generated script as UTF-8; CPack finds templates on the module path).
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in galton_nsis_template)
string(FIND "${galton_nsis_template}" "\n" galton_first_line_end)  # the first line holds a BOM
math(EXPR galton_first_line_end "${galton_first_line_end} + 1")
string(SUBSTRING "${galton_nsis_template}" 0 ${galton_first_line_end} galton_nsis_head)
string(SUBSTRING "${galton_nsis_template}" ${galton_first_line_end} -1 galton_nsis_template)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in
    "${galton_nsis_head}Unicode true\n${galton_nsis_template}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
