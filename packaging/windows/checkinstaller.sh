#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows installer and, under Wine, installs with it silently
# into a scratch folder, starts the installed game there with nothing but
# what the installation brought (Qt's Windows platform, on the X screen of
# DISPLAY), closes its window as a user would and expects it to end with
# status 0, then uninstalls silently: nothing may stay behind.
#   checkinstaller.sh BUILD_DIR RUNNER SCRATCH
# Run on a screen of its own by environment/under-window-manager.sh; skipped
# (77) where xdotool is missing.
set -euo pipefail
build=$1
run=$2
scratch=$3
if ! command -v xdotool >/dev/null; then
    echo "skipped: xdotool is not installed (scripts/common.sh lists it)" >&2
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
# A Windows of its own, as a fresh machine is: a new Wine prefix, whose
# desktop is on this X screen (a prefix's desktop keeps the display it
# started on, and the tests' prefix has none).
export WINEPREFIX=$scratch/wine TAMZELO_WINE_KEEP_DISPLAY=1
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    wineserver --kill 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init >"$scratch/wineboot.log" 2>&1 || {
    cat "$scratch/wineboot.log" >&2
    exit 1
}

(cd "$build" && cpack -G NSIS --config CPackConfig.cmake -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
installers=("$scratch"/out/*.exe)
[ ${#installers[@]} -eq 1 ] || { echo "expected one installer: ${installers[*]}" >&2; exit 1; }

# NSIS takes the folder last and unquoted, in Windows' spelling; Wine shows
# the host's root as Z:.
root=$scratch/installed
windows_root="Z:${root//\//\\}"
"$run" "${installers[0]}" /S "/D=$windows_root"
for file in bin/tamzelo.exe bin/Qt6Core.dll bin/Qt6Widgets.dll bin/Qt6Svg.dll \
    bin/Qt6Multimedia.dll bin/libstdc++-6.dll bin/qt.conf bin/translations/qtbase_ar.qm \
    bin/plugins/platforms/qwindows.dll bin/plugins/styles/qwindowsvistastyle.dll \
    bin/plugins/imageformats/qsvg.dll bin/plugins/iconengines/qsvgicon.dll Uninstall.exe; do
    [ -e "$root/$file" ] || { echo "the installation lacks $file" >&2; exit 1; }
done

# The game as installed: no folder of the build on its DLL path, no Qt
# platform named, the Windows one it brought.
unset QT_QPA_PLATFORM WINEPATH
TAMZELO_WINE_OWN_DLLS_ONLY=1 "$run" "$root/bin/tamzelo.exe" >"$scratch/game.log" 2>&1 &
game=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class tamzelo.exe 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "the installed game showed no window:" >&2
    cat "$scratch/game.log" >&2
    exit 1
fi
# Closing the name entry, its only screen, ends the game. Under Wine a key
# sent just after the window is activated is now and then lost (about one
# run in three, the game then still running with its window open): the
# close is asked again, up to three times, each given five seconds.
status=
for attempt in 1 2 3; do
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 || true
    for _ in $(seq 50); do
        if ! kill -0 "$game" 2>/dev/null; then
            wait "$game" && status=0 || status=$?
            break 2
        fi
        sleep 0.1
    done
    echo "the installed game was still running 5 s after close number $attempt" >&2
done
game_pid=$game
game=
if [ "$status" != 0 ]; then
    [ -z "$status" ] && kill "$game_pid" 2>/dev/null
    echo "the installed game did not end cleanly when closed (${status:-still running}):" >&2
    cat "$scratch/game.log" >&2
    exit 1
fi

# In place, so that it is done when it returns (it cannot remove itself).
"$run" "$root/Uninstall.exe" /S "_?=$windows_root"
left=$(cd "$root" && find . -mindepth 1 ! -name Uninstall.exe)
if [ -n "$left" ]; then
    echo "the uninstallation left: $left" >&2
    exit 1
fi
echo "Installed, started, closed and uninstalled under Wine."
