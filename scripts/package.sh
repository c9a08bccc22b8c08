#!/bin/bash
# Builds every release package into dist/ (or the folder given): the Debian
# package and a tarball of the install tree, both for the Debian release
# that builds them; the cross-built program for Windows as a zip and as an
# installer (.msi) holding the same files; the web page as a zip of one
# folder: the page, its .js and .wasm, the README and the licence; and with
# them SHA256SUMS, and BUILDINFO, the record of what built them. With --arch,
# the Debian package and tarball of another architecture too, built in a
# Debian root of it under emulation (lib/build-arch.sh); BUILDINFO then
# holds a record per architecture. With --linux-only, only the Debian
# package and the tarball, as that build makes them. The folder is left
# holding exactly what this run made. The same source built on the same
# release with the same packages gives the same bytes: every time in the
# packages is SOURCE_DATE_EPOCH, by default the last commit's time.
# QUATVIEW_ARCH_PACKAGES names a folder of the other architecture's
# packages, already built, to take instead (as the rebuild check does).
# Usage: scripts/package.sh [--arch ARCH | --linux-only] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: $0 [--arch ARCH | --linux-only] [FOLDER]"
otherArch=""
linuxOnly=""
case ${1:-} in
    --arch) otherArch=${2:?$usage}; shift 2 ;;
    --linux-only) linuxOnly=yes; shift ;;
    -*) echo "$usage" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "$usage" >&2; exit 2; }
out=$(realpath -m "${1:-dist}")
arch=$(dpkg --print-architecture)
if [ "$otherArch" = "$arch" ]; then
    echo "this machine is $arch: plain $0 builds its packages" >&2
    exit 2
fi

if [ -n "$linuxOnly" ]; then
    scripts/deps.sh deb
else
    scripts/deps.sh package
fi
if [ -n "$otherArch" ] && [ -z "${QUATVIEW_ARCH_PACKAGES:-}" ]; then
    scripts/deps.sh emulation
    [ "$(id -u)" -eq 0 ] || { echo "building for $otherArch makes a Debian root, which needs root; run: sudo $0 $*" >&2; exit 1; }
fi
# Nothing of the builder's own settings reaches the packages: the umask
# would set the modes of the folders and of the .deb's members, and zip
# stores local times.
umask 022
export TZ=UTC
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
build=build-package
# Earlier packages go, so that no glob over the folder finds two of a kind.
rm -rf "$build/cpack"
if [ -d "$out" ]; then
    find "$out" -maxdepth 1 -type f \( -name 'quatview_*.deb' -o -name 'quatview-*.tar.gz' -o -name 'quatview-*.zip' \
        -o -name 'quatview-*.msi' -o -name SHA256SUMS -o -name BUILDINFO \) -delete
    if [ -n "$(ls -A "$out")" ]; then
        echo "$out holds files that are not release packages; move them away first:" >&2
        ls -A "$out" >&2
        exit 1
    fi
fi

# Debian's own hardening and optimisation flags, as its packages are built.
# Its map of this folder's name to "." is left out under a name with a
# space, since the flags are split at spaces; so it is given here, quoted.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) \"-ffile-prefix-map=$PWD=.\"" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
(cd "$build" && cpack -B "$PWD/cpack" >/dev/null)
if [ -z "$linuxOnly" ]; then
    platform/windows/build.sh build-windows >/dev/null
    scripts/build-web.sh build-web >/dev/null
fi

# archive BUILD tar.gz|zip: BUILD's install tree, stripped, as one folder in
# an archive named as CPack names it. Made here, not by CPack, whose
# archives (in CMake 3.25) take the order of their entries from the folder
# and their owner from the builder.
cpackSetting() { sed -n "s/^set($2 \"\(.*\)\")\$/\\1/p" "$1/CPackConfig.cmake"; }
archive() {
    local name stage=$1/archive
    name=$(cpackSetting "$1" CPACK_PACKAGE_FILE_NAME)
    rm -rf "$stage"
    cmake --install "$1" --prefix "$stage/$name" --strip >/dev/null
    find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    case $2 in
        tar.gz) tar -C "$stage" -c --sort=name --owner=0 --group=0 --numeric-owner --format=gnu "$name" |
                    gzip -9n >"$out/$name.tar.gz" ;;
        zip) (cd "$stage" && find "$name" -type f | LC_ALL=C sort | zip -X -D -q -@ "$out/$name.zip") ;;
    esac
}
mkdir -p "$out"
cp "$build"/cpack/*.deb "$out"/
archive "$build" tar.gz
if [ -z "$linuxOnly" ]; then
    archive build-windows zip
    windows=$(cpackSetting build-windows CPACK_PACKAGE_FILE_NAME)
    platform/windows/build-msi.sh "build-windows/archive/$windows" "$(cpackSetting build-windows CPACK_PACKAGE_VERSION)" \
        "$out/$windows.msi"
    archive build-web zip
fi

# What a rebuild needs to give the same bytes: the release, the time, and
# the versions of everything that went into the packages. Tools that this
# build did not use are not installed, and not listed.
tools=('g++-[0-9]*' 'gcc-[0-9]*' 'libstdc++-[0-9]*-dev' cmake make dpkg-dev binutils libc6-dev libglut-dev
       libglu1-mesa-dev libgl-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
       mingw-w64-x86-64-dev wixl msitools libgcab-1.0-0 faketime libfaketime python3 emscripten 'clang-[0-9]*'
       'lld-[0-9]*' binaryen nodejs node-acorn 'openjdk-[0-9]*-jre-headless' tar gzip zip)
files=$(cd "$out" && LC_ALL=C ls | paste -sd' ' -)
{
    echo "Release: $(. /etc/os-release && echo "$PRETTY_NAME")"
    echo "Architecture: $arch"
    echo "Source-Date-Epoch: $SOURCE_DATE_EPOCH"
    if [ -z "$linuxOnly" ]; then
        echo "Freeglut-Source: $(cat build-windows/freeglut/source-version)"
        echo "Closure-Compiler: $(cat build-web/closure-version)"
    fi
    echo "Files: $files"
    echo "Installed-Build-Depends:"
    # dpkg-query fails for a name that no package on the system has.
    { dpkg-query -W -f='${db:Status-Abbrev} ${Package} (= ${Version})\n' "${tools[@]}" 2>/dev/null || true; } |
        awk '$1 == "ii" { $1 = ""; print }' | LC_ALL=C sort
} >"$out/BUILDINFO"

if [ -n "$otherArch" ]; then
    # The other architecture's packages, and its record after this one's.
    other=${QUATVIEW_ARCH_PACKAGES:-$PWD/build-$otherArch/dist}
    if [ -z "${QUATVIEW_ARCH_PACKAGES:-}" ]; then
        rm -rf "$other"
        lib/build-arch.sh "$otherArch" "build-$otherArch/root" "$other"
    fi
    cp "$other"/quatview_*_"$otherArch".deb "$other"/quatview-*.tar.gz "$out"/
    { echo; cat "$other/BUILDINFO"; } >>"$out/BUILDINFO"
fi
(cd "$out" && LC_ALL=C ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS)
ls -1 "$out"
