#!/bin/bash
# Builds every release package into dist/ (or the folder given): the Debian
# package, built by dpkg-buildpackage from debian/ for the Debian release
# that builds it, with its debugging symbols, its source package and dpkg's
# records of the build; a tarball of the upstream install tree from that
# build; the cross-built program for Windows as a zip and as an installer
# (.msi) holding the same files; the web page as a zip of one folder: the
# page, its .js and .wasm, the README and the licence; and with them
# SHA256SUMS, and BUILDINFO, the record of what built them that dpkg's does
# not hold. With --arch, the binary Debian packages and tarball of another
# architecture too, built by Debian's cross compiler in a fresh Debian root
# (lib/build-arch.sh); BUILDINFO then holds a record per architecture. With
# --linux-only, only the binary Debian packages and the tarball, as that
# build makes them; with --cross ARCH, only those of ARCH, built by Debian's
# cross compiler. The Debian build runs the build's own tests unless
# DEB_BUILD_OPTIONS holds nocheck. The folder is left holding exactly what
# this run made. The same source built on the same release with the same
# packages gives the same bytes, but for dpkg's records of one build: every
# time in the packages is SOURCE_DATE_EPOCH, by default the last commit's
# time.
# QUATVIEW_ARCH_PACKAGES names a folder of the other architecture's
# packages, already built by lib/build-arch.sh, to take instead of building
# them (as the test command and the rebuild check do). What the Windows and
# web packages were built from beyond the tree, freeglut's source package
# as downloaded and Closure Compiler as installed, is left in
# build-package/inputs for a rebuild to take (tests/release/check-rebuild.sh).
# Usage: scripts/package.sh [--arch ARCH | --linux-only | --cross ARCH] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: $0 [--arch ARCH | --linux-only | --cross ARCH] [FOLDER]"
otherArch=""
linuxOnly=""
hostArch=""
case ${1:-} in
    --arch) otherArch=${2:?$usage}; shift 2 ;;
    --linux-only) linuxOnly=yes; shift ;;
    --cross) linuxOnly=yes; hostArch=${2:?$usage}; shift 2 ;;
    -*) echo "$usage" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "$usage" >&2; exit 2; }
out=$(realpath -m "${1:-dist}")
arch=$(dpkg --print-architecture)
if [ "$otherArch" = "$arch" ] || [ "$hostArch" = "$arch" ]; then
    echo "this machine is $arch: plain $0 builds its packages" >&2
    exit 2
fi

if [ -n "$linuxOnly" ]; then
    scripts/deps.sh ${hostArch:+--cross "$hostArch"} deb
else
    scripts/deps.sh package
fi
if [ -n "$otherArch" ] && [ -z "${QUATVIEW_ARCH_PACKAGES:-}" ]; then
    scripts/deps.sh roots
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
. lib/debian.sh
. lib/tree.sh
. lib/presets.sh
. lib/archive.sh
release=$(machineRelease)
[ -n "$release" ] || { echo "the Debian package is built on Debian, and this machine runs another system" >&2; exit 1; }
checkReleaseVersion
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
# Earlier packages go, so that no glob over the folder finds two of a kind.
if [ -d "$out" ]; then
    find "$out" -maxdepth 1 -type f \( -name 'quatview_*' -o -name 'quatview-*' -o -name SHA256SUMS -o -name BUILDINFO \) -delete
    if [ -n "$(ls -A "$out")" ]; then
        echo "$out holds files that are not release packages; move them away first:" >&2
        ls -A "$out" >&2
        exit 1
    fi
fi

# The Debian package, built by dpkg-buildpackage from a copy of the tree,
# since it writes beside the tree and into debian/. The source package is
# of the upstream tarball, the tree but debian/, whose bytes do not depend
# on who makes it or on which release; each release's own version, the
# changelog entry that names it, is added to the copy, dated from
# SOURCE_DATE_EPOCH. With --linux-only, the binary packages alone.
debian=$build/debian
source=$debian/quatview-$upstream
rm -rf "$debian"
copyTree "$source"
if [ -z "$linuxOnly" ]; then
    upstreamTarball "$debian" "$debian/quatview_$upstream.orig.tar.gz"
fi
{
    cat <<ENTRY
quatview ($version~deb${release}u1) $(releaseField "$release" 2); urgency=medium

  * Built for Debian $release.

 -- $(dpkg-parsechangelog -l debian/changelog -S Maintainer)  $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")

ENTRY
    cat debian/changelog
} >"$source/debian/changelog"
# What a build leaves out (nocheck: the tests) comes from DEB_BUILD_OPTIONS,
# as in any Debian build; then its test dependencies are not needed either.
profiles=()
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && profiles=(-Pnocheck)
if ! (cd "$source" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" \
        dpkg-buildpackage -us -uc ${linuxOnly:+-b} ${hostArch:+-a "$hostArch"} "${profiles[@]}") >"$debian/build.log" 2>&1; then
    tail -40 "$debian/build.log" >&2
    echo "dpkg-buildpackage failed; its log is $debian/build.log" >&2
    exit 1
fi

mkdir -p "$out"
cp "$debian"/quatview*_* "$out"/
# The upstream install tree of the package's own build (dh's build folder),
# for other Linux systems.
host=(${hostArch:+-a "$hostArch"})
archive "$source/obj-$(dpkg-architecture "${host[@]}" -q DEB_HOST_GNU_TYPE)" \
    "quatview-$upstream-debian$release-$(dpkg-architecture "${host[@]}" -q DEB_HOST_GNU_CPU)" tar.gz "$out"
if [ -z "$linuxOnly" ]; then
    windowsBuild=$(presetDir windows)
    webBuild=$(presetDir web)
    windowsPackages "$windowsBuild" "$out"
    webPackage "$webBuild" "$out"
    # What they were built from, for a rebuild, in a place of its own.
    rm -rf "$build/inputs"
    mkdir -p "$build/inputs"
    cp -a "$windowsBuild/source" "$build/inputs/freeglut-source"
    cp -a "$windowsBuild/freeglut" "$build/inputs/freeglut"
    cp -a "${QUATVIEW_CLOSURE_COMPILER:-$webBuild/closure}" "$build/inputs/closure"
fi

# What a rebuild needs to give the same bytes that dpkg's own record of the
# Debian build (the .buildinfo) does not hold: the time and architecture
# that the rebuild check reads, and the versions of what built the Windows
# and web packages but not the Debian one. Tools that this build did not
# use are not installed, and not listed.
tools=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wixl
       msitools libgcab-1.0-0 faketime libfaketime python3 emscripten 'clang-[0-9]*' 'lld-[0-9]*' binaryen nodejs
       node-acorn 'openjdk-[0-9]*-jre-headless' zip)
files=$(cd "$out" && LC_ALL=C ls | paste -sd' ' -)
{
    echo "Release: $(. /etc/os-release && echo "$PRETTY_NAME")"
    echo "Architecture: ${hostArch:-$arch}"
    echo "Source-Date-Epoch: $SOURCE_DATE_EPOCH"
    if [ -z "$linuxOnly" ]; then
        echo "Freeglut-Source: $(cat "$windowsBuild/freeglut/source-version")"
        echo "Closure-Compiler: $(cat "$webBuild/closure-version")"
    fi
    echo "Files: $files"
    if [ -z "$linuxOnly" ]; then
        echo "Installed-Build-Depends:"
        # dpkg-query fails for a name that no package on the system has.
        { dpkg-query -W -f='${db:Status-Abbrev} ${Package} (= ${Version})\n' "${tools[@]}" 2>/dev/null || true; } |
            awk '$1 == "ii" { $1 = ""; print }' | LC_ALL=C sort
    fi
} >"$out/BUILDINFO"

if [ -n "$otherArch" ]; then
    # The other architecture's packages, and its record after this one's.
    other=${QUATVIEW_ARCH_PACKAGES:-$PWD/build-$otherArch/dist}
    if [ -z "${QUATVIEW_ARCH_PACKAGES:-}" ]; then
        lib/build-arch.sh "$otherArch" "build-$otherArch/root" "$other"
    fi
    cp "$other"/quatview*_* "$other"/quatview-*.tar.gz "$out"/
    { echo; cat "$other/BUILDINFO"; } >>"$out/BUILDINFO"
fi
# dpkg's records of one build, which hold its date and environment, are
# kept, as Debian keeps them, but not listed: they do not rebuild the same.
(cd "$out" && LC_ALL=C ls | grep -vx SHA256SUMS | grep -v '\.buildinfo$\|\.changes$' | xargs sha256sum >SHA256SUMS)
ls -1 "$out"
