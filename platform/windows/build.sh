#!/bin/bash
# Cross-builds quatview.exe for 64-bit Windows with MinGW-w64, against a
# static freeglut built from Debian's own freeglut source package, with our
# mends of it.
# Usage: platform/windows/build.sh [BUILD-FOLDER]; the program lands in
# BUILD-FOLDER/quatview.exe (default build-windows).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:-build-windows}")
toolchain=$PWD/platform/windows/mingw-w64-x86_64.cmake

scripts/deps.sh package
. lib/debian.sh
freeglut=$build/freeglut
release=$(machineRelease)
if suite=$(releaseField "$release" 3 2>/dev/null); then
    wanted=freeglut=$(releaseField "$release" 4)
else
    echo "warning: this system is not a release in lib/releases; taking whichever freeglut its sources offer" >&2
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    wanted=freeglut
fi
# Our mends of the toolkit, patches kept beside this script, applied in this
# order to a copy of its source.
mends=(freeglut-menu-drag.patch freeglut-menu-first-frame.patch)
version="$suite $wanted"
for mend in "${mends[@]}"; do
    version+=" $mend $(sha256sum <"platform/windows/$mend" | cut -c1-16)"
done
# Built once per source version and mends; the installed library records which.
if [ "$(cat "$freeglut/source-version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$build/source" "$build/freeglut-mended" "$build/freeglut-build"
    if [ -n "${QUATVIEW_FREEGLUT_SOURCE:-}" ]; then
        # The rebuild check hands over the folder that this script left in an
        # earlier build: the files downloaded once and unpacked, so that its
        # builds need no network and unpack nothing under faketime (whose
        # utimensat gives dpkg-source an invalid time).
        echo "== $wanted from $QUATVIEW_FREEGLUT_SOURCE"
        if ! compgen -G "$QUATVIEW_FREEGLUT_SOURCE/$(echo "$wanted" | sed 's/=/_/')*.dsc" >/dev/null; then
            echo "$QUATVIEW_FREEGLUT_SOURCE does not hold $wanted" >&2
            exit 1
        fi
        mkdir -p "$build"
        cp -r "$QUATVIEW_FREEGLUT_SOURCE" "$build/source"
    else
        echo "== $wanted from the sources of $suite"
        # A private apt configuration with a source entry, so that the
        # machine's own sources and lists stay as they are.
        apt=$build/apt
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$build/source"
        mirror=$(debianMirror)
        echo "deb-src $mirror $suite main" >"$apt/sources.list"
        cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
Debug::NoLocking "true";
APT::Sandbox::User "root";
CONF
        export APT_CONFIG=$apt/apt.conf
        apt-get update -qq
        # A pinned version that the archive no longer has stops the build here.
        (cd "$build/source" && apt-get source -qq --download-only "$wanted") ||
            { echo "could not download $wanted: a rebuild must use the version named in lib/releases" >&2; exit 1; }
        dpkg-source --no-check -x "$build"/source/freeglut_*.dsc "$build/source/freeglut" >/dev/null
        # Only the library is built; its sample programs go unread.
        rm -rf "$build/source/freeglut/progs"
    fi
    # The source stays as Debian's, for a rebuild to be handed; the mends go
    # into a copy.
    mended=$build/freeglut-mended
    cp -r "$build/source/freeglut" "$mended"
    for mend in "${mends[@]}"; do
        patch -d "$mended" -p1 --quiet --no-backup-if-mismatch <"platform/windows/$mend" ||
            { echo "platform/windows/$mend does not apply to $wanted" >&2; exit 1; }
    done
    # Its CMake files are freeglut's own, older than this CMake likes. The C
    # flags are a command line, so each is quoted: a folder may have a space.
    cmake -Wno-deprecated -S "$mended" -B "$build/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut" -DFREEGLUT_BUILD_DEMOS=OFF \
        -DCMAKE_C_FLAGS="\"-ffile-prefix-map=$mended=freeglut\" \"-ffile-prefix-map=$build/freeglut-build=freeglut-build\"" \
        -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_REPLACE_GLUT=ON >/dev/null
    cmake --build "$build/freeglut-build" -j "$(nproc)" >"$build/freeglut-build.log" 2>&1 ||
        { tail -30 "$build/freeglut-build.log" >&2; exit 1; }
    rm -rf "$freeglut"
    cmake --install "$build/freeglut-build" >/dev/null
    echo "$version" >"$freeglut/source-version"
fi

echo "== quatview.exe"
cmake --preset windows -B "$build" -DCMAKE_PREFIX_PATH="$freeglut" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
echo "$build/quatview.exe"
