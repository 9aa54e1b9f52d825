#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a machine whose fonts have no Arabic letters the game's texts show as
# empty boxes. It says so in one line on standard error, naming the fonts
# to install, and plays on; with the fonts there it says nothing of fonts.
#   no-arabic-font.sh path/to/race-drive
set -uo pipefail
drive=$1
latin=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
if [ ! -e "$latin" ]; then
    echo "skipped: $latin is not installed (package fonts-noto-core)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A font configuration with one face, which has Latin letters only.
mkdir "$work/fonts" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
ln -s "$latin" "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF

printf '%s\n' 'type Form1.Text1 علي' 'type Form1.Text2 سارة' 'click Form1.Command1' \
    'random 0.35 0.45 0.05 0.85' 'click form2.Option1' \
    'type form2.Text6 10' 'random 0.15 0.25' 'click form2.Command1' >"$work/script"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$drive" <"$work/script" >"$work/out" 2>"$work/err"
}

status=0
run FONTCONFIG_FILE="$work/fonts.conf"
rc=$?
about_fonts=$(grep -ciE 'font' "$work/err")
if [ "$rc" -ne 0 ] || [ "$about_fonts" -ne 1 ] || ! grep -q 'fonts-noto-core' "$work/err"; then
    echo "FAIL (no Arabic font): status $rc, $about_fonts lines about fonts:" >&2
    head -n 20 "$work/err" >&2
    status=1
elif ! grep -qx 'cue form2.OLE2' "$work/out"; then
    echo "FAIL (no Arabic font): the race did not go on; its transcript:" >&2
    cat "$work/out" >&2
    status=1
else
    echo "ok (no Arabic font): $(grep -iE 'font' "$work/err")"
fi

run
if grep -qiE 'font' "$work/err"; then
    echo "FAIL (the usual fonts): a line about fonts where nothing is missing:" >&2
    grep -iE 'font' "$work/err" >&2
    status=1
else
    echo "ok (the usual fonts): nothing said of fonts"
fi
exit "$status"
