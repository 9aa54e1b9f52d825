#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for the play and test commands: installs the Debian packages
# that the game needs, then configures and builds it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAMZELO_BUILD_DIR:-$root/build}

# Everything the game is built, run and tested with, from Debian 12.
packages=(
    cmake g++ make pkg-config
    libxcb1-dev
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n
    libpulse-dev
    libqt6svg6 libqt6multimedia6
    libgtest-dev
    fonts-noto-core
    desktop-file-utils appstream dpkg-dev file
    xvfb openbox xdotool
    pulseaudio pulseaudio-utils sox
)

ensure_packages() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Some packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

configure_and_build() {
    local args=(-S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}")
    if [ "${CI:-}" = "true" ] || [ "${TAMZELO_WERROR:-}" = "ON" ]; then
        args+=(-DTAMZELO_WERROR=ON)
    fi
    cmake "${args[@]}" "$@"
    cmake --build "$build" -j"$(nproc)"
}
