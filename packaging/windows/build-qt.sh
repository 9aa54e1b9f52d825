#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Qt the Windows game needs (base, shader tools, SVG,
# multimedia) and GoogleTest for x86_64-w64-mingw32 into one prefix, from
# Debian's source packages, with Debian's own Qt as the host tools.
#
#   build-qt.sh WORKDIR PREFIX
#
# WORKDIR holds the sources and build trees and may be removed afterwards.
# Sources the Debian mirror lacks are taken, as upstream tarballs, from the
# folder TAMZELO_QT_SOURCES names; nothing is downloaded from anywhere else.
# Parallelism: TAMZELO_JOBS (default: all cores).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$1
prefix=$2
jobs=${TAMZELO_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triple=x86_64-w64-mingw32
sysroot=/usr/$triple

mkdir -p "$work" "$prefix"
cd "$work"

# The Debian source packages, unpacked with Debian's patches applied; an
# upstream tarball from TAMZELO_QT_SOURCES where the mirror has none.
source_dir() {
    local package=$1 upstream=$2
    local dir
    dir=$(find . -maxdepth 1 -type d -name "$package-[0-9u]*" | head -1)
    if [ -z "$dir" ]; then
        if ! apt-get source -qq "$package" >"apt-source-$package.log" 2>&1; then
            local tarball=${TAMZELO_QT_SOURCES:-}/$upstream.tar.xz
            if [ -z "${TAMZELO_QT_SOURCES:-}" ] || [ ! -f "$tarball" ]; then
                echo "build-qt: apt-get source $package failed and there is no" \
                     "$upstream.tar.xz in TAMZELO_QT_SOURCES (${TAMZELO_QT_SOURCES:-unset}):" >&2
                cat "apt-source-$package.log" >&2
                exit 1
            fi
            echo "build-qt: $package from $tarball" >&2
            local top
            top=$(tar -tf "$tarball" | awk -F/ 'NR == 1 { print $1 }')
            tar -xf "$tarball"
            mv "$top" "$package-upstream"
        fi
        dir=$(find . -maxdepth 1 -type d -name "$package-[0-9u]*" | head -1)
    fi
    echo "$work/${dir#./}"
}

# Modules other than qtbase are configured through the qt-cmake the qtbase
# build installed, which carries the toolchain and the host path.
build_module() {
    local name=$1 src=$2
    shift 2
    echo "build-qt: $name" >&2
    "$prefix/bin/qt-cmake" -G Ninja -S "$src" -B "build-$name" \
        -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "$@" \
        >"build-$name.log"
    cmake --build "build-$name" -j"$jobs" >>"build-$name.log"
    cmake --install "build-$name" >>"build-$name.log"
}

# Every source first, so that one that cannot be had stops the build before
# anything is built.
base=$(source_dir qt6-base qtbase-6.4.2)
shadertools=$(source_dir qt6-shadertools qtshadertools-6.4.2)
svg=$(source_dir qt6-svg qtsvg-6.4.2)
multimedia=$(source_dir qt6-multimedia qtmultimedia-6.4.2)

echo "build-qt: qtbase" >&2
# Debian's repack has no wintab sources (and mingw no wintab.h): no tablet
# events. Everything the game does not use is left out; the third-party
# libraries Debian links from the system are taken from Qt's own copies.
cmake -G Ninja -S "$base" -B build-qtbase \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_openssl=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_network=ON -DFEATURE_concurrent=ON \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_zlib=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    >build-qtbase.log
cmake --build build-qtbase -j"$jobs" >>build-qtbase.log
cmake --install build-qtbase >>build-qtbase.log

build_module qtshadertools "$shadertools"
build_module qtsvg "$svg"

if [ ! -f "$multimedia/.tamzelo-patched" ]; then
    for p in "$here"/patches/qt6-multimedia-*.patch; do
        patch -d "$multimedia" -p1 <"$p" >&2
    done
    touch "$multimedia/.tamzelo-patched"
fi
# Qt Multimedia's sources name Windows headers (and one of Qt's own) in
# another case than mingw's files: a folder of links in the case asked for.
cased=$work/cased-include
mkdir -p "$cased"
for h in Dbt InitGuid Mferror Mfidl Mfreadwrite Wmcodecdsp Functiondiscoverykeys_devpkey; do
    ln -sf "$sysroot/include/${h,,}.h" "$cased/$h.h"
done
ln -sf "$prefix/include/QtCore/qurl.h" "$cased/QUrl.h"
# Its search for Media Foundation asks for capitalised library names;
# mingw's are lower case.
wmf=()
for l in strmiids amstrmid dmoguids uuid msdmo ole32 oleaut32 mf mfuuid mfplat mfcore propsys; do
    wmf+=("-DWMF_${l^^}_LIBRARY=$sysroot/lib/lib$l.a")
done
build_module qtmultimedia "$multimedia" \
    -DCMAKE_CXX_FLAGS="-I$cased" -DFEATURE_gstreamer=OFF "${wmf[@]}"

# GoogleTest from Debian's sources of it, for the tests run under Wine.
echo "build-qt: googletest" >&2
cmake -G Ninja -S /usr/src/googletest -B build-googletest \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -Dgtest_disable_pthreads=OFF \
    >build-googletest.log
cmake --build build-googletest -j"$jobs" >>build-googletest.log
cmake --install build-googletest >>build-googletest.log

# Qt's own texts in Arabic, where the tests' programs look for them: Debian's
# translations serve every platform.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_ar.qm "$prefix/translations/"

echo "build-qt: done, $prefix" >&2
