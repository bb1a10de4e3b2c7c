# SPDX-License-Identifier: MIT
# Sourced by the scripts that start the built program as a user would (the real-window tests and
# the window benchmarks). Gives them:
#   $work      a scratch folder, removed on exit; it is also the program's configuration home
#              (XDG_CONFIG_HOME), so the user's own ~/.config/galton-board/dann.txt never counts;
#   $app_pid   the program's process once they set it, stopped on exit unless they cleared it;
#   fail MSG   prints FAIL: MSG and exits 1;
#   stub_browser          puts first on PATH an xdg-open that only writes the pages it is asked
#                         to open into $work/opened, so no real browser ever starts;
#   copy_program EXE DATA copies the program into a folder of its own with dann.txt holding
#                         DATA (it reads the file beside its executable); prints the copy's path.
#   first_picture_area PROBE WIN  waits for the window's first frame and prints its picture area
#                         (x y width height, as x11_probe picture-area); fails after 5 s.
#   read_data_and_start PROBE WIN  Файл, then Читать данные from the keyboard, then Старт, and
#                         the pointer off the picture (no highlighted menu item in it).
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
app_pid=""
end_program_session() {
    local status=$?
    if [[ -n "$app_pid" ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap end_program_session EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stub_browser() {
    mkdir -p "$work/bin"
    cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STUB
    chmod +x "$work/bin/xdg-open"
    export PATH="$work/bin:$PATH"
}

copy_program() {
    mkdir -p "$work/galton"
    cp "$1" "$work/galton/GaltonBoard"
    printf '%b' "$2" >"$work/galton/dann.txt"
    echo "$work/galton/GaltonBoard"
}

first_picture_area() {
    local area
    for _ in $(seq 100); do
        area=$("$1" picture-area "$2" 2>/dev/null) && echo "$area" && return 0
        sleep 0.05
    done
    return 1
}

read_data_and_start() {
    local x y
    read -r x y <<<"$("$1" menu-item "$2" 0)"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
    xdotool key Down Return
    sleep 0.5
    read -r x y <<<"$("$1" menu-item "$2" 1)"
    xdotool mousemove "$x" "$y" click 1
    xdotool mousemove 0 0
}
