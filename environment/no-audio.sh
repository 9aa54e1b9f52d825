#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a machine without sound the game plays on silently: a whole race with
# every cue runs as usual, and standard error carries at most one line
# about it, which says that there is no sound.
#   no-audio.sh path/to/race-drive
set -uo pipefail
drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No sound server anywhere the audio backend looks, and none started for it.
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
printf 'autospawn = no\n' >"$work/client.conf"

printf '%s\n' 'type Form1.Text1 علي' 'type Form1.Text2 سارة' 'click Form1.Command1' \
    'random 0.35 0.45 0.05 0.85' 'click form2.Option1' \
    'type form2.Text6 10' 'random 0.15 0.25' 'click form2.Command1' \
    'type form2.Text3 3' 'random 0.15 0.25' 'click form2.Command1' >"$work/script"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" \
    PULSE_SERVER="unix:$work/runtime/no-such-server" PULSE_CLIENTCONFIG="$work/client.conf" \
    "$drive" <"$work/script" >"$work/out" 2>"$work/err"
rc=$?

status=0
if [ "$rc" -ne 0 ]; then
    echo "FAIL: race-drive ended with status $rc" >&2
    status=1
fi
# The offscreen platform's own notes may be there; of sound, one line at most.
about_sound=$(grep -ciE 'audio|sound|pulse|alsa|multimedia|pipewire' "$work/err")
if [ "$about_sound" -gt 1 ]; then
    echo "FAIL: $about_sound lines about sound on standard error, where one says it all:" >&2
    status=1
fi
# The race went on: the right answer's cue and the wrong one's were started.
if ! grep -qx 'cue form2.OLE2' "$work/out" || ! grep -qx 'cue form2.OLE3' "$work/out"; then
    echo "FAIL: the race did not go on without sound; its transcript:" >&2
    cat "$work/out" >&2
    status=1
fi
if [ "$status" -ne 0 ]; then
    head -n 20 "$work/err" >&2
else
    echo "ok: the race played on silently; about sound: $(grep -iE 'audio|sound' "$work/err")"
fi
exit "$status"
