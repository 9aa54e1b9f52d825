#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cue started again while its clip plays is heard from its start, once:
# two wrong answers a moment apart sound as the first start cut off and the
# whole clip after it, not as two clips over each other, nor as one.
# Heard on a sound server of its own, as the other sound checks are. Every
# time is read off the recording, the sound server's own clock, not off the
# wall clock, on which a loaded machine delays the keys and the game.
#   cue-restart.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"

# The bytes recorded so far, a whole number of samples.
recorded() {
    local bytes
    bytes=$(stat -c %s "$work/$1.raw")
    echo $((bytes - bytes % 2))
}
# Waits until the recording holds a sound after its first BYTES bytes.
await_sound_after() {
    for _ in $(seq 150); do
        local peak
        peak=$(tail -c +$(($2 + 1)) "$work/$1.raw" |
            sox -t raw -r 44100 -e signed -b 16 -c 1 - -n stat 2>&1 |
            awk '/^Maximum amplitude/ { print $3 }')
        [ -n "$peak" ] && awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.02
    done
    return 1
}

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
mark=$(recorded cues)
answer
# and once started again a fifth of a second after it is heard, well apart
# from a start heard only once, into the answer box that has the focus
# since the answer before, the next contestant's.
await_sound_after cues "$mark" || fail "the second wrong answer's cue was not heard"
sleep 0.2
xdotool type --delay 20 -- '-1'
xdotool key Return
sleep 3
stop_recording

mapfile -t stretches < <(sound_stretches cues)
[ "${#stretches[@]}" -eq 2 ] ||
    fail "two stretches of sound wanted, one for each lone start; heard: ${stretches[*]:-nothing}"
read -r alone_start alone_end <<<"${stretches[0]}"
read -r twice_start twice_end <<<"${stretches[1]}"
# Started again, the clip sounds whole after its second start, so that
# start lies the clip's length before the sound ends: after the first start
# was heard, and before the first would have ended by itself (a second
# start queued behind the first would lie at its end).
again=$(awk -v a="$alone_start" -v b="$alone_end" -v d="$twice_end" 'BEGIN { print d - (b - a) }')
apart=$(awk -v c="$twice_start" -v t="$again" 'BEGIN { printf "%.3f\n", t - c }')
awk -v g="$apart" -v a="$alone_start" -v b="$alone_end" 'BEGIN { exit !(g > 0.03 && g < b - a - 0.05) }' ||
    fail "started again while it played, the clip sounded $apart s longer than alone, from $twice_start to $twice_end; alone, from $alone_start to $alone_end"
# And from its second start on, it sounds as the clip alone does, not as
# two clips over each other.
from=$(awk -v t="$again" 'BEGIN { print t - 0.05 }')
to=$(awk -v t="$again" 'BEGIN { print t + 0.05 }')
difference=$(least_difference cues "$alone_start" "$from" "$to")
awk -v x="$difference" 'BEGIN { exit !(x < 0.15) }' ||
    fail "from its second start the clip does not sound as it does alone (they differ by $difference at best)"
end_game
echo "ok: started again $apart s after its start, the cue was heard once from its start (they differ by $difference)"
