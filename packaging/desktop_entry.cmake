# SPDX-License-Identifier: MIT
# Run at install time: installs the desktop entry with its Exec lines naming the launchers (the
# program's and its data action's) by their absolute paths. A menu starts the entry with the PATH
# of the login, and a launcher installed into ~/.local/bin joins that PATH only from the next login
# on; the prefix itself is known only now (cmake --install --prefix).
function(galton_install_desktop_entry source scratch bindir destination)
    file(READ "${source}" entry)
    set(entry "\n${entry}\n")
    foreach(launcher galton-board galton-board-data)
        # The Exec value's rules: a '%' is written '%%'; a path with a reserved character is put
        # in double quotes, with '"', '`', '$' and '\' escaped by a backslash; then, as in every
        # value of the file, each backslash is doubled.
        string(REPLACE "%" "%%" command "${bindir}/${launcher}")
        if(command MATCHES "[][ \t\"'\\\\<>~|&;$*?#()`=]")
            string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" command "${command}")
            set(command "\"${command}\"")
        endif()
        string(REPLACE "\\" "\\\\" command "${command}")
        # The whole line, so that galton-board does not match the start of galton-board-data.
        string(REPLACE "\nExec=${launcher}\n" "\nExec=${command}\n" entry "${entry}")
    endforeach()
    string(LENGTH "${entry}" length)
    math(EXPR length "${length} - 2")
    string(SUBSTRING "${entry}" 1 ${length} entry)
    get_filename_component(name "${source}" NAME)
    file(WRITE "${scratch}/${name}" "${entry}")
    file(INSTALL "${scratch}/${name}" DESTINATION "${destination}"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
