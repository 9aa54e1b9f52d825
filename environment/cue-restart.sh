#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cue started again while its clip plays is heard from its start, once:
# two wrong answers a moment apart sound as the first start cut off and the
# whole clip after it, not as two clips over each other, nor as one.
# Heard on a sound server of its own, as the other sound checks are.
#   cue-restart.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"
now() { date +%s.%N; }

start_server
start_game
start_race "the race did not start from the keyboard"
# The race's opening clip has played out.
sleep 5
record cues
sleep 0.5
answer
# The wrong answer's clip is heard for less than a second: once alone,
sleep 2
answer
first=$(now)
# and once started again a moment after its start.
answer
second=$(now)
sleep 3
stop_recording

mapfile -t stretches < <(sound_stretches cues)
[ "${#stretches[@]}" -eq 2 ] ||
    fail "two stretches of sound wanted, one for each lone start; heard: ${stretches[*]:-nothing}"
read -r alone_start alone_end <<<"${stretches[0]}"
read -r twice_start twice_end <<<"${stretches[1]}"
apart=$(awk -v a="$first" -v b="$second" 'BEGIN { print b - a }')
# Started again, the clip lasts as long as alone after its second start,
# which an output's buffer may delay a little.
late=0.3
awk -v a="$alone_start" -v b="$alone_end" -v c="$twice_start" -v d="$twice_end" -v g="$apart" \
    -v late="$late" 'BEGIN { want = g + (b - a); exit !((d - c) > want - 0.1 && (d - c) < want + late) }' ||
    fail "started again $apart s after its start, the clip sounded from $twice_start to $twice_end; alone, from $alone_start to $alone_end"
# And from its second start on, it sounds as the clip alone does, not as
# two clips over each other.
from=$(awk -v c="$twice_start" -v g="$apart" 'BEGIN { print c + g - 0.05 }')
to=$(awk -v c="$twice_start" -v g="$apart" -v late="$late" 'BEGIN { print c + g + late }')
difference=$(least_difference cues "$alone_start" "$from" "$to")
awk -v x="$difference" 'BEGIN { exit !(x < 0.15) }' ||
    fail "from its second start the clip does not sound as it does alone (they differ by $difference at best)"
end_game
echo "ok: started again while it played, the cue was heard once from its start (they differ by $difference)"
