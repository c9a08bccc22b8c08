#!/bin/bash
# Cross-builds quatview.exe for 64-bit Windows with MinGW-w64, against a
# static freeglut built from Debian's own freeglut source package.
# Usage: scripts/build-windows.sh [BUILD-FOLDER]; the program lands in
# BUILD-FOLDER/quatview.exe (default build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-windows}")
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

scripts/deps.sh package
freeglut=$build/freeglut
if [ ! -e "$freeglut/lib/cmake/FreeGLUT/FreeGLUTConfig.cmake" ]; then
    echo "== freeglut from Debian's source package"
    # A private apt configuration with a source entry, so that the
    # machine's own sources and lists stay as they are.
    apt=$build/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$build/source"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
    cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
Debug::NoLocking "true";
CONF
    export APT_CONFIG=$apt/apt.conf
    apt-get update -qq 2>&1 | grep -v '^W: Download is performed unsandboxed' || true
    rm -rf "$build/source"/*
    (cd "$build/source" && apt-get source -qq --download-only freeglut 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
    dpkg-source --no-check -x "$build"/source/freeglut_*.dsc "$build/source/freeglut" >/dev/null
    # Only the library is built; its sample programs go unread.
    rm -rf "$build/source/freeglut/progs"
    cmake -S "$build/source/freeglut" -B "$build/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut" -DFREEGLUT_BUILD_DEMOS=OFF \
        -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_REPLACE_GLUT=ON >/dev/null
    cmake --build "$build/freeglut-build" -j "$(nproc)" >"$build/freeglut-build.log" 2>&1 ||
        { tail -30 "$build/freeglut-build.log" >&2; exit 1; }
    cmake --install "$build/freeglut-build" >/dev/null
fi

echo "== quatview.exe"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$freeglut" -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
echo "$build/quatview.exe"
