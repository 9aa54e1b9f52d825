#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sound comes back with the sound server: the game plays its opening cue,
# the server dies during the clip and stays away for longer than an audio
# library's own reconnection tries, the race starts meanwhile, and once the
# server is back an answer given from the keyboard is heard on its sink.
# The game then ends cleanly when its windows go.
#   sound-outage.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"

start_server
record before
start_game
await_sound before || fail "the opening cue was not heard at the start"

# The server goes while the clip plays, and stays away well past the few
# seconds in which a client library tries to reach it again by itself.
kill_server
stop_recording
# The race's opening cue finds no server, and the game goes on at once.
start_race "the race did not start while the sound server was away"
sleep 6
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the sound server was away"

start_server
record after
answer
await_sound after || fail "no cue was heard after the sound server came back"
heard=$(loudest after)
end_game
echo "ok: an answer's cue was heard after the sound server came back (loudest $heard)"
