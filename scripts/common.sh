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
    libxcb1-dev libfontconfig-dev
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

# How many compilers to run at once: one a core, but no more than the memory
# free now holds, since a compiler short of memory is killed and the build
# fails. The heaviest sources (the screens' tests) take up to 0.6 GB each to
# compile, 0.9 GB with the sanitizers; the figure in MB is the argument.
build_jobs() {
    local per_job_mb=$1 cores available_kb jobs
    cores=$(nproc)
    available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
    jobs=$cores
    if [ -n "$available_kb" ]; then
        jobs=$((available_kb / 1024 / per_job_mb))
        [ "$jobs" -gt "$cores" ] && jobs=$cores
        [ "$jobs" -lt 1 ] && jobs=1
        if [ "$jobs" -lt "$cores" ]; then
            echo "Building with -j$jobs, not -j$cores: $((available_kb / 1024)) MB of memory" \
                "is free, about $per_job_mb MB a compiler" >&2
        fi
    fi
    echo "$jobs"
}

configure_and_build() {
    local args=(-S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}")
    if [ "${CI:-}" = "true" ] || [ "${TAMZELO_WERROR:-}" = "ON" ]; then
        args+=(-DTAMZELO_WERROR=ON)
    fi
    local per_job_mb=600
    case " $* " in *" -DTAMZELO_SANITIZE=ON "*) per_job_mb=900 ;; esac
    cmake "${args[@]}" "$@"
    cmake --build "$build" -j"$(build_jobs "$per_job_mb")"
}
