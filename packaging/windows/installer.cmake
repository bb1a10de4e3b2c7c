# SPDX-License-Identifier: MIT
# The Windows installer, made with CPack's NSIS generator (Debian's nsis): into the 64-bit
# Program Files, a Start-menu entry, an uninstaller; the files are those of the portable folder.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME GaltonBoard)
set(CPACK_PACKAGE_VENDOR "Galton board")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Galton board simulation")
set(CPACK_PACKAGE_FILE_NAME GaltonBoard-${PROJECT_VERSION}-windows-x64-setup)
# The folder's name in ASCII, the names the user reads in Russian: a shortcut keeps its target
# also as an ANSI path, which a code page without Cyrillic (1252) turns into question marks, and
# Wine then cannot start the program from the Start menu. The Start-menu folder, the entries and
# the uninstall list keep their Russian names (the installer is a Unicode one).
set(CPACK_PACKAGE_INSTALL_DIRECTORY "GaltonBoard")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY GaltonBoard)
# The installer itself is a 32-bit program; the program it installs is 64-bit.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Доска Гальтона")
set(CPACK_NSIS_DISPLAY_NAME "Доска Гальтона")
set(CPACK_PACKAGE_EXECUTABLES GaltonBoard "Доска Гальтона")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME GaltonBoard.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/galton-board.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/galton-board.ico)
# The second entry opens the user's own data file, with the program's icon.
set(galton_data_entry "Доска Гальтона — данные (dann.txt)")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\${galton_data_entry}.lnk' '$INSTDIR\\GaltonBoardData.exe' '' '$INSTDIR\\GaltonBoard.exe' 0")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete '$SMPROGRAMS\\$MUI_TEMP\\${galton_data_entry}.lnk'")
# A reinstall, a repair or an upgrade first runs the installed uninstaller (silently) and then
# lays the files down again.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

# The licence page: the project's MIT licence and a line on Qt's.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE galton_licence)
string(APPEND galton_licence "\n"
    "The Qt libraries in this program (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms, styles) "
    "are under the GNU LGPL-3.0; their licences and the notices of the libraries built into them "
    "are in the licenses folder.\n")
string(REPLACE "\n" "\r\n" galton_licence "${galton_licence}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/installer-licence.txt "${galton_licence}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/installer-licence.txt)

# The data file is the user's once changed. The installer lays the sample down only where no
# dann.txt is; the uninstaller removes the file only while it is still the sample, and otherwise
# leaves it (and with it the folder) and says so. The files are the "program" component; the
# sample is packed apart from them.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
file(READ ${GALTON_WINDOWS_SAMPLE} galton_sample HEX)
string(LENGTH "${galton_sample}" galton_sample_size)
math(EXPR galton_sample_size "${galton_sample_size} / 2")
string(REGEX MATCHALL ".." galton_sample_bytes "${galton_sample}")
set(galton_sample_decimal "")
foreach(byte IN LISTS galton_sample_bytes)
    math(EXPR byte "0x${byte}")
    string(APPEND galton_sample_decimal " ${byte}")
endforeach()
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  SetOutPath '$INSTDIR'
  SetOverwrite off
  File '/oname=dann.txt' '${GALTON_WINDOWS_SAMPLE}'
  SetOverwrite on")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  IfFileExists '$INSTDIR\\dann.txt' 0 galton_data_done
  StrCpy $R3 ''
  ClearErrors
  FileOpen $R0 '$INSTDIR\\dann.txt' r
  IfErrors galton_data_compared
  FileSeek $R0 0 END $R2
  StrCmp $R2 '${galton_sample_size}' 0 galton_data_close
  FileSeek $R0 0 SET
  galton_data_byte:
    ClearErrors
    FileReadByte $R0 $R4
    IfErrors galton_data_close
    StrCpy $R3 '$R3 $R4'
    Goto galton_data_byte
  galton_data_close:
  FileClose $R0
  galton_data_compared:
  StrCmp $R3 '${galton_sample_decimal}' 0 galton_data_keep
    Delete '$INSTDIR\\dann.txt'
    Goto galton_data_done
  galton_data_keep:
    DetailPrint 'Файл dann.txt изменён и оставлен: $INSTDIR\\dann.txt'
    MessageBox MB_OK|MB_ICONINFORMATION 'Файл dann.txt изменён, поэтому он оставлен в папке $INSTDIR.' /SD IDOK
  galton_data_done:")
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
