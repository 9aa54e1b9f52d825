#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# race-drive copies its offscreen screen to a temporary file for the
# platform to read. Ended by a signal in the middle of a script, it must
# leave no such file behind.
#   no-leftovers.sh path/to/race-drive
set -uo pipefail
drive=$1
work=$(mktemp -d)
holder=
drive_pid=
cleanup() {
    [ -n "$drive_pid" ] && kill "$drive_pid" 2>/dev/null
    [ -n "$holder" ] && kill "$holder" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
mkfifo "$work/script"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" \
    "$drive" <"$work/script" >"$work/out" 2>/dev/null &
drive_pid=$!
sleep 600 >"$work/script" &
holder=$!
# Running: the name entry's opening cue is out.
for _ in $(seq 100); do
    grep -q '^cue Form1.OLE1$' "$work/out" && break
    sleep 0.1
done
# The signal that a session sends as it ends.
kill -TERM "$drive_pid"
wait "$drive_pid" 2>/dev/null
drive_pid=
status=0
left=$(ls -A "$work/tmp")
if [ -n "$left" ]; then
    echo "FAIL: ended by SIGTERM, race-drive left behind: $left" >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "ok: nothing left behind"
exit "$status"
