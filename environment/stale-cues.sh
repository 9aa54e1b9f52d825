#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cue that cannot be heard in time is not heard at all: the sound server
# stops (SIGSTOP) for 8 s while the race's opening plays, and a wrong
# answer, an empty one (the beep) and another wrong answer ask for their
# cues meanwhile; when it goes on, nothing comes out late, neither those
# cues nor the rest of the opening. Only what the server held when it
# stopped, a few hundredths of a second, cannot be taken back from it. An
# answer after that is heard at once, as ever.
#   stale-cues.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"
now() { date +%s.%N; }

start_server
start_game
start_race "the race did not start from the keyboard"
# The race's opening (3.6 s) has begun on the race screen's show.
record stalled
recorded=$(now)
sleep 1
kill -STOP "$server"
stopped=$(now)
answer
sleep 1.5
# The next contestant's box is empty: the beep, and a message that Return
# closes.
xdotool key Return
sleep 1.5
xdotool key Return
sleep 1
answer
# Every cue was asked more than its patience before the server goes on.
sleep 4
kill -CONT "$server"
sleep 3
stop_recording
# The sink's time runs on through the stop: what the server plays when it
# goes on lies where it stood in the recording, and the rest of the opening
# would run on from there.
at_stop=$(awk -v a="$recorded" -v b="$stopped" 'BEGIN { print b - a }')
mapfile -t heard < <(sound_stretches stalled)
[ "${#heard[@]}" -gt 0 ] || fail "the race's opening was not heard before the sound server stopped"
read -r _ last_end <<<"${heard[-1]}"
awk -v e="$last_end" -v s="$at_stop" 'BEGIN { exit !(e < s + 0.25) }' ||
    fail "sound was heard late, after the server stood still $at_stop s into the recording: ${heard[*]}"

record after
answer
await_sound after || fail "no cue was heard once the sound server went on"
loud=$(loudest after)
end_game
echo "ok: the opening stopped with the server $at_stop s in, heard until $last_end s; nothing later of it nor of the cues asked meanwhile; the next one was heard (loudest $loud)"
