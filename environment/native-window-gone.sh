#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A window whose native window another program destroys is closed for the
# game: the next start shows a race window again, and closing the name entry
# then ends the program instead of leaving one that no one can reach.
# Runs race-drive on the X11 platform in a virtual X server of its own.
#   native-window-gone.sh path/to/race-drive
set -uo pipefail
drive=$1
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (packages xvfb and xdotool)"
        exit 77
    fi
done
work=$(mktemp -d)
server=
drive_pid=
cleanup() {
    exec 3>&-
    [ -n "$drive_pid" ] && kill "$drive_pid" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it out, so that
# runs side by side never share one.
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: the virtual X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# The script is fed through a pipe kept open, so that the driver waits for
# each step while the window is destroyed from outside. It is opened once:
# should the driver end early, a write then fails instead of waiting for a
# reader that never comes.
mkfifo "$work/script"
QT_QPA_PLATFORM=xcb "$drive" <"$work/script" >"$work/out" 2>"$work/err" &
drive_pid=$!
exec 3>"$work/script"
trap '' PIPE
say() { printf '%s\n' "$@" >&3 2>/dev/null; }
# Waits until the transcript has as many lines matching a pattern.
await() {
    for _ in $(seq 100); do
        [ "$(grep -c -- "$1" "$work/out")" -ge "$2" ] && return 0
        kill -0 "$drive_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# The window is mapped a moment after the driver has placed it.
race_window_shown() {
    for _ in $(seq 100); do
        [ -n "$(xdotool search --onlyvisible --name 'Ferrovan')" ] && return 0
        kill -0 "$drive_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
destroy_race_window() {
    local id
    id=$(xdotool search --onlyvisible --name 'Ferrovan' | head -n 1)
    [ -n "$id" ] && xdotool windowclose "$id"
}

status=0
fail() {
    echo "FAIL: $1; the transcript:" >&2
    cut -c 1-200 "$work/out" >&2
    head -n 20 "$work/err" >&2
    status=1
}

say 'type Form1.Text1 علي' 'type Form1.Text2 سارة' 'click Form1.Command1'
await '^place ' 1 || fail "the race did not start"
race_window_shown && destroy_race_window || fail "no race window to destroy"
sleep 0.5
# The start makes the race screen afresh: its Load places a window again.
say 'dump' 'click Form1.Command1'
await '^place ' 2 || fail "a start after the race window was destroyed shows no race window"
race_window_shown || fail "no race window on the screen after the start"

destroy_race_window
sleep 0.5
say 'dump' 'close Form1'
await '^end$' 1 || fail "closing the name entry with the race window gone left the program running"

[ "$status" -eq 0 ] && echo "ok: a destroyed race window counts as closed"
exit "$status"
