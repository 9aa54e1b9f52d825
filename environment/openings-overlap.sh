#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two openings that meet never clip: the race starts while the name entry's
# opening still plays, and the race's opening starts on its screen's show.
# The clip alone peaks at 0.7 of full scale; the two over each other reach
# full scale and clip.
#   openings-overlap.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"
now() { date +%s.%N; }

start_server
record openings
start_game
await_window '^Form1$' >/dev/null || fail "no name entry window"
shown=$(now)
start_race "the race did not start from the keyboard"
started=$(now)
sleep 6
stop_recording
# The clip lasts 3.6 s; the race's window showed well within it.
apart=$(awk -v a="$shown" -v b="$started" 'BEGIN { print b - a }')
awk -v g="$apart" 'BEGIN { exit !(g < 3) }' ||
    fail "the race started $apart s after the name entry showed, too late for the openings to meet"
peak=$(loudest openings)
awk -v p="$peak" 'BEGIN { exit !(p < 0.8) }' ||
    fail "the openings $apart s apart peak at $peak of full scale"
end_game
echo "ok: the openings $apart s apart peak at $peak of full scale"
