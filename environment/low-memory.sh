#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Short of memory, the game plays on: under limits on its address space
# (ulimit -v) from well above what it needs down to little more than it
# needs at all, race-drive plays a race to its end, pictures drawn, with
# status 0; never an abort because a thread could not be made, and never
# a wait for one that never started.
#   low-memory.sh path/to/race-drive
set -uo pipefail
drive=$1
# The sanitizers reserve far more address space than any of these limits.
# The libraries are listed whole before they are searched: grep -q leaves at
# its first match, and ldd, still writing, then fails the pipe.
libraries=$(ldd "$drive" 2>/dev/null || true)
if grep -q 'libasan' <<<"$libraries"; then
    echo "skipped: a sanitizer build cannot run under a limit on its address space"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
printf 'autospawn = no\n' >"$work/client.conf"

# Both screens with their pictures, a right answer and a wrong one.
printf '%s\n' 'type Form1.Text1 علي' 'type Form1.Text2 سارة' 'click Form1.Command1' \
    'random 0.35 0.45 0.05 0.85' 'click form2.Option1' \
    'type form2.Text6 10' 'random 0.15 0.25' 'click form2.Command1' \
    'type form2.Text3 3' 'random 0.15 0.25' 'click form2.Command1' 'dump' >"$work/script"

status=0
# In MB; the game needs about 120 at all, on this machine.
for limit in 1000 600 400 300 250 200 160; do
    (
        ulimit -v $((limit * 1024))
        exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
            XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="unix:$work/runtime/no-such-server" \
            PULSE_CLIENTCONFIG="$work/client.conf" timeout 30 "$drive" <"$work/script" \
            >"$work/out" 2>"$work/err"
    )
    rc=$?
    if [ "$rc" -ne 0 ] || ! grep -q '^cue form2.OLE3$' "$work/out"; then
        echo "FAIL: under a limit of $limit MB, race-drive ended with status $rc" \
            "$([ "$rc" -eq 124 ] && echo '(it hung)'); its standard error:" >&2
        head -n 10 "$work/err" >&2
        status=1
    else
        echo "ok: the race played to its end under a limit of $limit MB"
    fi
done
exit "$status"
