# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks of the game against a sound server: a virtual X
# server and a sound server of their own (a null sink whose monitor is
# recorded), never the user's, and the game played from the keyboard.
# Sets game to the path given as the first argument.
game=$1
for tool in pulseaudio pactl parec sox Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (packages pulseaudio, pulseaudio-utils, sox, xvfb, xdotool)"
        exit 77
    fi
done
work=$(mktemp -d)
server=
keeper=
recorder=
xserver=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
    [ -n "$keeper" ] && kill "$keeper" 2>/dev/null
    # Also where it was stopped.
    [ -n "$server" ] && kill -KILL "$server" 2>/dev/null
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

fail() {
    echo "FAIL: $1" >&2
    echo "the game's standard error:" >&2
    head -n 20 "$work/err" >&2
    exit 1
}
start_server() {
    local launched
    launched=$(date +%s.%N)
    pulseaudio --daemonize=no -n --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
        --load="module-native-protocol-unix socket=$work/runtime/native auth-anonymous=1" \
        --load="module-null-sink sink_name=cues rate=44100" >>"$work/server.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        if pactl info >/dev/null 2>&1; then
            settle_sink "$launched"
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: the sound server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
}
# A null sink takes 2 s of every stream at once while no client asks it for
# less, its first 2 s before any client can: a stream begun meanwhile is
# heard only when they have passed, later than the game lets a cue be.
# A recorder asking for 20 ms keeps its turns short once the first 2 s
# since the server's start are over.
settle_sink() {
    parec -d cues.monitor --latency-msec=20 >/dev/null 2>&1 &
    keeper=$!
    sleep "$(awk -v t="$1" -v now="$(date +%s.%N)" 'BEGIN { w = t + 2.1 - now; print (w > 0 ? w : 0) }')"
}
kill_server() {
    {
        kill -KILL "$server"
        wait "$server"
        kill "$keeper"
        wait "$keeper"
    } 2>/dev/null
    server=
    keeper=
}
# Records the sink into $work/NAME.raw until stop_recording.
record() {
    parec -d cues.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
        >"$work/$1.raw" 2>>"$work/recorder.log" &
    recorder=$!
}
stop_recording() {
    kill "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    recorder=
}
# The loudest sample recorded so far, from 0 to 1.
loudest() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/$1.raw" -n stat 2>&1 |
        awk '/^Maximum amplitude/ { print $3 }'
}
# The stretches of sound in a recording, one "start end" line each in
# seconds, split where it is quiet for longer than 0.2 s.
sound_stretches() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/$1.raw" -t dat - |
        awk '!/^;/ && ($2 > 0.01 || $2 < -0.01) {
                if (n == 0 || $1 - last > 0.2) { if (n) print first, last; first = $1; n++ }
                last = $1 }
             END { if (n) print first, last }'
}
# How far the recording from a time in a span of times differs at best from
# what it holds from a first time on: the mean relative difference of its
# loudness in fourteen windows of 50 ms, with the second time in 10 ms
# steps through the span. 0 is the same sound; two sounds over each other
# differ by about half.
least_difference() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/$1.raw" -t dat - |
        awk -v a="$2" -v from="$3" -v to="$4" '
            !/^;/ { i = int($1 / 0.01); sum[i] += $2 * $2; count[i]++; if (i > last) last = i }
            function loudness(t, w,   i, s, c) {
                for (i = int(t / 0.01 + 0.5) + w * 5; i < int(t / 0.01 + 0.5) + w * 5 + 5; i++) {
                    s += sum[i]; c += count[i] }
                return c ? sqrt(s / c) : 0 }
            END {
                best = 1e9
                for (t = from; t <= to + 0.0001; t += 0.01) {
                    off = 0; k = 0
                    for (w = 0; w < 14; w++) {
                        p = loudness(a, w); q = loudness(t, w)
                        if (p > 0.02) { off += (q > p ? q - p : p - q) / p; k++ } }
                    if (k && off / k < best) best = off / k }
                printf "%.3f\n", best }'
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

# The server picks a free display number itself, so that runs side by side
# never share one. It never starts over when its last client leaves: a
# search for the game's window that ends before the game connects would
# reset it, and the game, connecting during the reset, finds no display.
start_game() {
    Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset 4>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xserver=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "the virtual X server did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
    QT_QPA_PLATFORM=xcb "$game" >"$work/out" 2>"$work/err" &
    game_pid=$!
}
# Both names from the keyboard, then Enter starts the race; the race
# window's id is left in race.
start_race() {
    local window
    window=$(await_window '^Form1$') || fail "no name entry window"
    xdotool windowfocus "$window"
    sleep 0.3
    xdotool type --delay 20 'Ali'
    xdotool key Tab
    xdotool type --delay 20 'Sara'
    xdotool key Return
    race=$(await_window 'Ferrovan') || fail "$1"
}
# From the first answer box, Tab leads to addition and Space chooses it;
# the second contestant's answer, -1, is then wrong whatever the question,
# and starts the wrong answer's cue. Later calls answer for each
# contestant in turn, as wrongly.
mode_chosen=
answer() {
    xdotool windowfocus "$race"
    sleep 0.3
    if [ -z "$mode_chosen" ]; then
        xdotool key Tab space
        sleep 0.3
        mode_chosen=yes
    fi
    xdotool type --delay 20 -- '-1'
    xdotool key Return
}
# The game ends when both its windows are gone, and with nothing left of
# its sound to trouble the end.
end_game() {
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
    local rc=$?
    game_pid=
    [ "$rc" -eq 0 ] || fail "the game ended with status $rc"
}
