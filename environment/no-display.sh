#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be opened, the game says so in one line on
# standard error and ends with status 1, instead of the trace of an abort.
#   no-display.sh path/to/tamzelo
set -uo pipefail
game=$1
status=0

check() {
    local how=$1
    shift
    local err rc
    err=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$game" >/dev/null 2>"$err" </dev/null
    rc=$?
    local lines
    lines=$(wc -l <"$err")
    if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'no display' "$err"; then
        echo "FAIL ($how): exit status $rc, $lines lines on standard error:" >&2
        head -n 20 "$err" >&2
        status=1
    else
        echo "ok ($how): $(cat "$err")"
    fi
    rm -f "$err"
}

check "X11 asked for" QT_QPA_PLATFORM=xcb
check "Wayland asked for" QT_QPA_PLATFORM=wayland
check "no platform named" -u QT_QPA_PLATFORM
exit "$status"
