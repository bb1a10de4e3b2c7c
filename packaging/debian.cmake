# SPDX-License-Identifier: MIT
# The Debian package, made by cpack (CPack's DEB generator) in a build folder of its own that
# packaging/build-package.sh configures with Debian's flags and no counter page: the program in
# /usr/lib/galton-board, the launcher /usr/bin/galton-board, the desktop entry, the icon, a manual
# page, and the data file as the configuration file /etc/galton-board/dann.txt, which dpkg keeps
# across upgrades once an administrator has edited it. The program reads dann.txt beside its
# executable, so its folder holds a link to that file.
# Dependencies are the runtime libraries dpkg-shlibdeps finds in the program.
set(GALTON_DEB_CONFIG_DIR /etc/galton-board)
install(FILES ${sample} DESTINATION ${GALTON_DEB_CONFIG_DIR}
    COMPONENT debian-data EXCLUDE_FROM_ALL)
install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GALTON_PROGRAM_DIR}/dann.txt\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GALTON_PROGRAM_DIR}\")
    file(CREATE_LINK ${GALTON_DEB_CONFIG_DIR}/dann.txt \"\${link}\" SYMBOLIC)
" COMPONENT debian-data EXCLUDE_FROM_ALL)

# The documents Debian asks of every package, compressed as its policy wants (gzip -9n).
# Beside them the Russian user guide, its parts for Linux.
set(debian ${CMAKE_CURRENT_SOURCE_DIR}/debian)
include(user_guide.cmake)
galton_user_guide(linux ${CMAKE_CURRENT_BINARY_DIR}/README.ru.txt)
foreach(file ${debian}/changelog ${debian}/galton-board.1 ${CMAKE_CURRENT_BINARY_DIR}/README.ru.txt)
    get_filename_component(name ${file} NAME)
    execute_process(COMMAND gzip -9nc ${file}
        OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${debian}/changelog ${debian}/galton-board.1)
install(FILES ${debian}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    ${CMAKE_CURRENT_BINARY_DIR}/README.ru.txt.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/galton-board COMPONENT debian-data EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/galton-board.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian-data EXCLUDE_FROM_ALL)
# galton-board-data is described in the same page.
install(CODE "
    file(CREATE_LINK galton-board.1.gz
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/galton-board-data.1.gz\" SYMBOLIC)
" COMPONENT debian-data EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME galton-board)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Galton board simulation")
set(CPACK_PACKAGE_DESCRIPTION "Balls drop from a funnel onto a triangle of pegs, go left or right at
random at every peg and collect in 5 to 10 cups whose bars and counts show the
binomial distribution building up. The number of balls, the number of cups
and the speed are read from ~/.config/galton-board/dann.txt, which every
user may write, or else from /etc/galton-board/dann.txt. The interface is in
Russian. Closing the window opens no web page.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Galton board maintainers <maintainers@galtonboard.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GALTON_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the drawing asks for by name (Liberation Sans, then DejaVu Sans): without them the
# counts are drawn in another font with other widths. CPack adds the libraries to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# Web pages open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${debian}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# One package of the program and the Debian data; the per-user sample stays out.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program debian-data)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/package_tools.cmake)
include(CPack)
