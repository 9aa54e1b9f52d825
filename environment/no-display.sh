#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be opened, the game says so in one line on
# standard error and ends with status 1, instead of the trace of an abort:
# with none named, with one named that is not there (the common case after
# a remote session) or cannot be read, and with no compositor.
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

# A display number that no X server on this machine has.
stale=77
while [ -e "/tmp/.X11-unix/X$stale" ] || [ -e "/tmp/.X$stale-lock" ]; do
    stale=$((stale + 1))
done
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

check "X11 asked for" QT_QPA_PLATFORM=xcb
check "Wayland asked for" QT_QPA_PLATFORM=wayland
check "no platform named" -u QT_QPA_PLATFORM
check "a stale display" -u QT_QPA_PLATFORM DISPLAY=":$stale"
check "a stale display, X11 asked for" QT_QPA_PLATFORM=xcb DISPLAY=":$stale.0"
check "a malformed display" -u QT_QPA_PLATFORM DISPLAY="garbage:::"
check "no compositor" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0
check "no compositor, then a stale display" "QT_QPA_PLATFORM=wayland;xcb" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0 DISPLAY=":$stale"
check "a Wayland session with neither" -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland \
    XDG_RUNTIME_DIR="$runtime" DISPLAY=":$stale"
exit "$status"
