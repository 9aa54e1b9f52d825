#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cue that cannot be heard in time is not heard at all: the sound server
# stops (SIGSTOP) for 8 s while a wrong answer, an empty one (the beep) and
# another wrong answer ask for their cues; when it goes on, nothing of them
# comes out late. An answer after that is heard at once, as ever.
#   stale-cues.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"

start_server
start_game
start_race "the race did not start from the keyboard"
# The race's opening clip has played out.
sleep 5
record stalled
sleep 0.5
kill -STOP "$server"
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
mapfile -t late < <(sound_stretches stalled)
[ "${#late[@]}" -eq 0 ] || fail "cues asked while the sound server stood still were heard late: ${late[*]}"

record after
answer
await_sound after || fail "no cue was heard once the sound server went on"
heard=$(loudest after)
end_game
echo "ok: nothing was heard late of the cues asked while the server stood still; the next one was (loudest $heard)"
