#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no window can be opened, the game says what is wrong in one
# line on standard error and ends with status 1, instead of the trace of an
# abort or the X library's lines beside its own: with no display named, one
# named that is not there (the common case after a remote session) or cannot
# be read, a screen that the X server lacks, an X server that refuses the
# game, a window system whose plugin is not installed, and no compositor.
#   no-display.sh path/to/tamzelo
set -uo pipefail
game=$1
status=0
work=$(mktemp -d)
xserver=
cleanup() {
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# check HOW PATTERN [env arguments]: one line matching PATTERN, status 1.
check() {
    local how=$1 pattern=$2
    shift 2
    local rc lines
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE "$@" "$game" \
        >/dev/null 2>"$work/err" </dev/null
    rc=$?
    lines=$(wc -l <"$work/err")
    if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] ||
        ! grep -qE "^tamzelo: no display to show the game on: $pattern" "$work/err"; then
        echo "FAIL ($how): exit status $rc, $lines lines on standard error, wanted one saying: $pattern" >&2
        head -n 20 "$work/err" >&2
        status=1
    else
        echo "ok ($how): $(cat "$work/err")"
    fi
}

# A display number that no X server on this machine has.
stale=77
while [ -e "/tmp/.X11-unix/X$stale" ] || [ -e "/tmp/.X$stale-lock" ]; do
    stale=$((stale + 1))
done
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
# What a missing Wayland gets said: its plugin, where Qt has none, comes first.
if ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
    no_wayland="no Wayland compositor listens at $work/runtime/wayland-0"
else
    no_wayland='Qt has no platform plugin "wayland" installed'
fi

check "X11 asked for" "DISPLAY is not set$" QT_QPA_PLATFORM=xcb
check "Wayland asked for" "XDG_RUNTIME_DIR is not set|$no_wayland" -u XDG_RUNTIME_DIR \
    QT_QPA_PLATFORM=wayland
check "no platform named" "DISPLAY is not set$" -u QT_QPA_PLATFORM
check "a stale display" "no X server is running at DISPLAY=:$stale$" -u QT_QPA_PLATFORM \
    DISPLAY=":$stale"
check "a stale display, X11 asked for" "no X server is running at DISPLAY=:$stale.0$" \
    QT_QPA_PLATFORM=xcb DISPLAY=":$stale.0"
check "a malformed display" "DISPLAY=garbage::: is not the name of a display$" \
    -u QT_QPA_PLATFORM DISPLAY="garbage:::"
check "no compositor" "$no_wayland$" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/runtime" \
    WAYLAND_DISPLAY=wayland-0
check "no compositor, then a stale display" "$no_wayland; no X server is running at DISPLAY=:$stale$" \
    "QT_QPA_PLATFORM=wayland;xcb" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-0 \
    DISPLAY=":$stale"
check "a Wayland session with neither" "$no_wayland; no X server is running at DISPLAY=:$stale$" \
    -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$stale"
check "a platform that is not installed" 'Qt has no platform plugin "bogus" installed$' \
    QT_QPA_PLATFORM=bogus DISPLAY=":$stale"
# Descriptor 9 is not open in the game.
if [ "$no_wayland" = 'Qt has no platform plugin "wayland" installed' ]; then
    check "a Wayland socket handed over, no Wayland plugin" "$no_wayland$" \
        QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=9
else
    check "a Wayland socket handed over that is not there" "WAYLAND_SOCKET=9 is not a socket" \
        QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=9
fi

# An X server that is running and takes only the key in its authority file
# (one entry for any display, as libXau reads it).
if ! command -v Xvfb >/dev/null; then
    echo "skipped (a running X server): Xvfb is not installed (package xvfb)"
    exit "$status"
fi
cookie() {
    printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
    head -c 16 /dev/urandom
}
cookie >"$work/key"
cookie >"$work/other-key"
Xvfb -displayfd 4 -auth "$work/key" -screen 0 640x480x24 -nolisten tcp 4>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xserver=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: the virtual X server did not start" >&2
    exit 1
fi
live=$(head -n 1 "$work/display")
check "a screen the X server lacks" "the X server of DISPLAY=:$live.9 has no screen 9$" \
    -u QT_QPA_PLATFORM DISPLAY=":$live.9" XAUTHORITY="$work/key"
check "no key for the X server" "the X server of DISPLAY=:$live refused the connection \(.+\)$" \
    -u QT_QPA_PLATFORM DISPLAY=":$live" XAUTHORITY="$work/no-such-file"
check "the wrong key for the X server" "the X server of DISPLAY=:$live refused the connection \(.+\)$" \
    QT_QPA_PLATFORM=xcb DISPLAY=":$live" XAUTHORITY="$work/other-key"
check "a platform that is not installed, an X server running" \
    'Qt has no platform plugin "bogus" installed$' QT_QPA_PLATFORM=bogus DISPLAY=":$live" \
    XAUTHORITY="$work/key"
exit "$status"
