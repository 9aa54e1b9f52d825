#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound server that comes up after the game started is found: started
# with none, the game says once that it plays on without sound; once a
# server is up, the next answer's cue is heard on it.
#   late-sound-server.sh path/to/tamzelo
set -uo pipefail
source "$(dirname "$0")/soundserver.sh"

start_game
start_race "the race did not start without a sound server"
sleep 3
start_server
record after
answer
await_sound after || fail "no cue was heard on the sound server that came up after the game"
heard=$(loudest after)
end_game
echo "ok: the first cue after the sound server came up was heard (loudest $heard)"
