#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cues that meet never clip: two tones of a second, each peaking at 0.7 of
# full scale, the second started 150 ms after the first, on the outputs
# that the game's cues play through and a sound server of its own. Both are
# heard to their end, and the recording stays below 0.95 of full scale
# (the two as they are would reach 1.4, clipped to full scale).
#   cues-meet.sh path/to/tamzelo-cues-meet
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"

start_server
record tones
"$game" 2>"$work/err"
rc=$?
stop_recording
[ "$rc" -eq 0 ] || fail "the tones' program ended with status $rc"
mapfile -t heard < <(sound_stretches tones)
[ "${#heard[@]}" -eq 1 ] || fail "one stretch of sound wanted, the two tones over each other; heard: ${heard[*]:-nothing}"
read -r begin end <<<"${heard[0]}"
awk -v b="$begin" -v e="$end" 'BEGIN { exit !(e - b > 1.1) }' ||
    fail "the tones sounded from $begin to $end s, not both to their end"
peak=$(loudest tones)
awk -v p="$peak" 'BEGIN { exit !(p < 0.95) }' || fail "the tones that meet peak at $peak of full scale"
echo "ok: the two tones sounded from $begin to $end s and peak at $peak of full scale"
