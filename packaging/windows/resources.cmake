# SPDX-License-Identifier: MIT
# The Windows icon, made from the program's SVG icon at the sizes Explorer, the Start menu and the
# task bar ask for (256 kept as PNG inside the .ico, as Windows expects), and each program's
# resources: that icon and a VERSIONINFO.
find_program(GALTON_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
find_program(GALTON_ICOTOOL icotool REQUIRED)            # icoutils
set(galton_svg ${PROJECT_SOURCE_DIR}/packaging/galton-board.svg)
set(GALTON_ICO ${PROJECT_BINARY_DIR}/galton-board.ico)
set(galton_icon_pngs)
set(galton_icon_commands)
foreach(size 16 24 32 48 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/icon/galton-board-${size}.png)
    list(APPEND galton_icon_pngs ${png})
    list(APPEND galton_icon_commands
        COMMAND ${GALTON_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${galton_svg})
endforeach()
list(POP_BACK galton_icon_pngs galton_icon_256)
add_custom_command(OUTPUT ${GALTON_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icon
    ${galton_icon_commands}
    COMMAND ${GALTON_ICOTOOL} -c -o ${GALTON_ICO} ${galton_icon_pngs} --raw=${galton_icon_256}
    DEPENDS ${galton_svg}
    COMMENT "The Windows icon from galton-board.svg"
    VERBATIM)
add_custom_target(galton_windows_icon DEPENDS ${GALTON_ICO})

# galton_windows_resources(TARGET DESCRIPTION): the icon and the version into TARGET's .exe.
function(galton_windows_resources target description)
    # The version in four numbers, as VERSIONINFO wants it: 1.0 -> 1,0,0,0.
    string(REPLACE "." "," GALTON_VERSION_COMMAS "${PROJECT_VERSION}")
    string(REGEX MATCHALL "," commas "${GALTON_VERSION_COMMAS}")
    list(LENGTH commas count)
    while(count LESS 3)
        string(APPEND GALTON_VERSION_COMMAS ",0")
        math(EXPR count "${count} + 1")
    endwhile()
    set(GALTON_EXE_NAME ${target})
    set(GALTON_FILE_DESCRIPTION "${description}")
    set(GALTON_ICO ${PROJECT_BINARY_DIR}/galton-board.ico)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/resources.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/galton-board.ico)
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} galton_windows_icon)
endfunction()
