# SPDX-License-Identifier: MIT
# The Russian user guide as shipped: docs/ru/README.md, which covers Windows and Linux, cut down to
# one of them. Its parts for one system alone stand between the lines "<!-- windows -->" and
# "<!-- /windows -->" (or linux); the parts for the other system go, the mark lines too, and so
# does any run of blank lines that leaves behind. The guide is written as plain text that also
# reads as Markdown, so what is left needs no other change to be read in Notepad or a pager.

set(GALTON_USER_GUIDE ${PROJECT_SOURCE_DIR}/docs/ru/README.md)

# galton_user_guide(SYSTEM OUTPUT [BOM]): writes the guide for SYSTEM (windows or linux) to
# OUTPUT, with a UTF-8 byte-order mark in front when BOM is given (Notepad before Windows 10
# 1903 takes a file without one for the ANSI code page).
function(galton_user_guide system output)
    cmake_parse_arguments(PARSE_ARGV 2 arg "BOM" "" "")
    if(system STREQUAL "windows")
        set(other linux)
    elseif(system STREQUAL "linux")
        set(other windows)
    else()
        message(FATAL_ERROR "galton_user_guide: no guide for the system '${system}'")
    endif()
    file(READ ${GALTON_USER_GUIDE} text)
    string(REPLACE "\r\n" "\n" text "${text}")

    # Cut every block of the other system, marks included; a block left open is a mistake in
    # the guide, not something to guess about.
    set(begin "<!-- ${other} -->\n")
    set(end "<!-- /${other} -->\n")
    string(LENGTH "${end}" end_length)
    while(TRUE)
        string(FIND "${text}" "${begin}" from)
        if(from EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${text}" ${from} -1 rest)
        string(FIND "${rest}" "${end}" to)
        if(to EQUAL -1)
            message(FATAL_ERROR "${GALTON_USER_GUIDE}: '<!-- ${other} -->' is never closed")
        endif()
        math(EXPR after "${from} + ${to} + ${end_length}")
        string(SUBSTRING "${text}" 0 ${from} head)
        string(SUBSTRING "${text}" ${after} -1 tail)
        set(text "${head}${tail}")
    endwhile()
    string(REPLACE "<!-- ${system} -->\n" "" text "${text}")
    string(REPLACE "<!-- /${system} -->\n" "" text "${text}")
    string(REGEX REPLACE "\n\n\n+" "\n\n" text "${text}")
    string(REGEX REPLACE "\n+$" "\n" text "${text}")
    if(text MATCHES "<!--")
        message(FATAL_ERROR "${GALTON_USER_GUIDE}: a mark other than windows or linux is left")
    endif()

    if(arg_BOM)
        string(ASCII 239 187 191 bom)
        set(text "${bom}${text}")
    endif()
    file(WRITE ${output} "${text}")
    # An edit of the guide configures again, so that the shipped text follows it.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GALTON_USER_GUIDE})
endfunction()
