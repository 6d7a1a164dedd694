#!/usr/bin/env bash
# Without a display the windowed game stops at once with one clear line and a
# non-zero exit code (it must not run unseen until killed), with no display set
# and with one set that nobody serves.
#
#   no_display.sh FINGERFALL
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_DATA_HOME="$work/data"
# SDL's video start-up keeps allocations in libdbus past exit: no leak check here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0
check() {
    local what=$1
    shift
    local code=0
    timeout 10 env "$@" "$game" --quit-after 100000 >"$work/out" 2>"$work/err" || code=$?
    if [ "$code" = 124 ]; then
        echo "FAIL ($what): still running after 10 s"
        status=1
    elif [ "$code" = 0 ]; then
        echo "FAIL ($what): exit code 0"
        status=1
    elif ! grep -q "fingerfall: cannot open the window: no display" "$work/err"; then
        echo "FAIL ($what): no clear message; stderr was:"
        cat "$work/err"
        status=1
    elif [ "$(wc -l <"$work/err")" -gt 1 ]; then
        echo "FAIL ($what): more than the one line:"
        cat "$work/err"
        status=1
    fi
}
check "no display set" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
check "a display nobody serves" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97
[ "$status" = 0 ] && echo PASS
exit "$status"
