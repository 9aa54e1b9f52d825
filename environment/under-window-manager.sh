#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program on a virtual X screen of its own with a window manager, as
# a child's desktop would show the game:
#   under-window-manager.sh WxH [--screen-file] [--none] [--repeat DELAY,INTERVAL] [--one-cpu] program [args...]
# With --screen-file the server keeps what the screen shows in a file, an X
# window dump named by TAMZELO_SCREEN_FILE, for a check to read as shown.
# With --none the screen has no window manager, as a bare X server has none.
# With --repeat a held key repeats after DELAY ms, every INTERVAL ms.
# With --one-cpu the server, the window manager and the program share one
# processor, as on a busy machine: the program then reads the server's
# events as they come, one by one, and not in the batches a quiet machine
# hands it.
# Where Xvfb or openbox is not installed it says so and exits with 77, which
# CTest reports as a skip.
set -uo pipefail
size=$1
shift
screenfile=
if [ "${1:-}" = --screen-file ]; then
    screenfile=1
    shift
fi
manager=openbox
if [ "${1:-}" = --none ]; then
    manager=
    shift
    export TAMZELO_NO_WINDOW_MANAGER=1
fi
repeat=()
if [ "${1:-}" = --repeat ]; then
    repeat=(-ardelay "${2%,*}" -arinterval "${2#*,}")
    shift 2
fi
if [ "${1:-}" = --one-cpu ]; then
    shift
    # One of the processors this check may run on, at random, so that
    # parallel runs do not pile onto the first.
    cpus=$(taskset -pc $$ | sed 's/.*: //')
    cpu=$(for part in ${cpus//,/ }; do seq "${part%-*}" "${part#*-}"; done | shuf -n1)
    taskset -pc "$cpu" $$ >/dev/null
fi
for tool in Xvfb $manager; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/common.sh lists it)" >&2
        exit 77
    fi
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number, chosen by the server itself.
framebuffer=()
if [ -n "$screenfile" ]; then
    framebuffer=(-fbdir "$work")
    export TAMZELO_SCREEN_FILE=$work/Xvfb_screen0
fi
Xvfb -displayfd 5 -screen 0 "${size}x24" "${repeat[@]}" "${framebuffer[@]}" -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$(head -n1 "$work/display")
# The window manager keeps its own settings out of the user's home, and
# says when it has taken the screen, so the program's first window is framed.
if [ -n "$manager" ]; then
    HOME=$work openbox --sm-disable --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do [ -e "$work/managing" ] && break; sleep 0.05; done
    if [ ! -e "$work/managing" ]; then
        echo "openbox did not start:" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
fi

QT_QPA_PLATFORM=xcb "$@"
status=$?
[ "$status" -eq 0 ] || [ -z "$manager" ] || cat "$work/openbox.log" >&2
exit "$status"
