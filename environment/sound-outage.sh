#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sound comes back with the sound server: the game plays its opening cue,
# the server dies during the clip and stays away for longer than an audio
# library's own reconnection tries, the race starts meanwhile, and once the
# server is back an answer given from the keyboard is heard on its sink.
# The game then ends cleanly when its windows go.
#
# Runs the game on a virtual X server, against a sound server of its own
# (a null sink whose monitor is recorded), never the user's.
#   sound-outage.sh path/to/tamzelo
set -uo pipefail
game=$1
for tool in pulseaudio pactl parec sox Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (packages pulseaudio, pulseaudio-utils, sox, xvfb, xdotool)"
        exit 77
    fi
done
work=$(mktemp -d)
server=
recorder=
xserver=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Everything a sound client or server looks at lies in the work folder.
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
printf 'autospawn = no\n' >"$work/client.conf"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export PULSE_RUNTIME_PATH="$work/runtime/pulse" PULSE_STATE_PATH="$work/state"
export PULSE_SERVER="unix:$work/runtime/native" PULSE_CLIENTCONFIG="$work/client.conf"
unset PULSE_SINK PULSE_SOURCE

start_server() {
    pulseaudio --daemonize=no -n --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
        --load="module-native-protocol-unix socket=$work/runtime/native auth-anonymous=1" \
        --load="module-null-sink sink_name=cues rate=44100" >>"$work/server.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: the sound server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
}
record() {
    parec -d cues.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
        >"$work/$1.raw" 2>>"$work/recorder.log" &
    recorder=$!
}
# The loudest sample recorded so far, from 0 to 1.
loudest() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/$1.raw" -n stat 2>&1 |
        awk '/^Maximum amplitude/ { print $3 }'
}
# Waits until the recording holds a sound.
await_sound() {
    for _ in $(seq 150); do
        local peak
        peak=$(loudest "$1")
        [ -n "$peak" ] && awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# The first visible window of that title, once it is shown.
await_window() {
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && echo "$id" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
fail() {
    echo "FAIL: $1" >&2
    echo "the game's standard error:" >&2
    head -n 20 "$work/err" >&2
    exit 1
}

Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$work/display" >"$work/xvfb.log" 2>&1 &
xserver=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

start_server
record before
QT_QPA_PLATFORM=xcb "$game" >"$work/out" 2>"$work/err" &
game_pid=$!
await_sound before || fail "the opening cue was not heard at the start"

# The server goes while the clip plays, and stays away well past the few
# seconds in which a client library tries to reach it again by itself.
{
    kill -KILL "$server"
    wait "$server"
} 2>/dev/null
server=
kill "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
recorder=

# Meanwhile the race starts from the keyboard: both names, then Enter. Its
# opening cue finds no server, and the game goes on at once.
window=$(await_window '^Form1$') || fail "no name entry window"
xdotool windowfocus "$window"
sleep 0.3
xdotool type --delay 20 'Ali'
xdotool key Tab
xdotool type --delay 20 'Sara'
xdotool key Return
race=$(await_window 'Ferrovan') || fail "the race did not start while the sound server was away"
sleep 6
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the sound server was away"

start_server
record after
# From the first answer box, Tab leads to addition and Space chooses it;
# the second contestant's answer is then either right or wrong, and either
# has its cue.
xdotool windowfocus "$race"
sleep 0.3
xdotool key Tab space
sleep 0.3
xdotool type --delay 20 '0'
xdotool key Return
await_sound after || fail "no cue was heard after the sound server came back"
heard=$(loudest after)

# The game ends when both its windows are gone, and with nothing left of
# its sound to trouble the end.
xdotool windowclose "$race"
sleep 0.5
for id in $(xdotool search --name '^Form1$'); do
    xdotool windowclose "$id"
done
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its windows were gone"
wait "$game_pid"
rc=$?
game_pid=
[ "$rc" -eq 0 ] || fail "the game ended with status $rc"
echo "ok: an answer's cue was heard after the sound server came back (loudest $heard)"
