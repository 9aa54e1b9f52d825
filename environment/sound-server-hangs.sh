#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound server that takes connections but never answers them does not
# stall the game: started while the server hangs, it shows its first screen
# and starts the race from the keyboard. Once the server answers again, an
# answer's cue is heard, and the game ends cleanly when its windows go.
#   sound-server-hangs.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"

start_server
kill -STOP "$server"
start_game
start_race "the game stalled while the sound server did not answer"

kill -CONT "$server"
record after
answer
await_sound after || fail "no cue was heard once the sound server answered again"
heard=$(loudest after)
end_game
echo "ok: the game played on while the sound server hung, and its cues were heard after (loudest $heard)"
