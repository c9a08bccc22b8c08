#!/bin/bash
# Proves this tree on a fresh Debian of another release, as a newcomer
# there meets it: makes the root with mmdebstrap, clones this tree's last
# commit into it, starts scripts/run.sh under Xvfb and sees the viewer's
# window, then runs the whole test command there, for that release alone.
# First, before anything else is installed there, it builds the Debian
# package the Debian way: apt-get build-dep ./ installs what debian/control
# names, and dpkg-buildpackage -us -uc -b must build it. (The build's own
# tests and lintian run there in the test command's stages, on the packages
# built from the same source.) The release packages it built are left in
# build-releases/debianN/dist, the test command's output beside them
# (test-command.log). With --run-only, only those two. The test
# command there takes no arm64 steps, unless --arm64 is given. Needs root
# (mmdebstrap, chroot).
# Usage: tests/release/test-release.sh RELEASE [--run-only | --arm64]
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/debian.sh

release=${1:?usage: $0 RELEASE [--run-only | --arm64]}
runOnly=$([ "${2:-}" = --run-only ] && echo yes || true)
arm64=$([ "${2:-}" = --arm64 ] || echo --no-arm64)
work=$PWD/build-releases/debian$release
root=$work/root
# The clone, and all that the test command builds there, is in a folder of
# the machine's bound into the root: a layer over a pristine root cannot
# hold the layers of the roots made inside it.
src=$work/src
rootProof "$root" "rm -rf --one-file-system $(printf %q "$src")"
rm -rf --one-file-system "$work"
mkdir -p "$work" "$src"

echo "== a fresh Debian $release, with this tree cloned into it"
makeRoot "$release" "$root" git,ca-certificates
mkdir -p "$root/src"
mount --bind "$src" "$root/src"
git clone -q --no-local "$PWD" "$root/src/quatview"
# With no LANG, as on a minimal install: the suite must pass in the C locale.
inRoot() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" "$@"; }

echo "== apt-get build-dep ./ and dpkg-buildpackage on Debian $release"
inRoot sh -c 'cd /src/quatview && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./' \
    >"$work/build-dep.log" 2>&1 || { tail -20 "$work/build-dep.log" >&2; exit 1; }
inRoot sh -c 'cd /src/quatview && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b' \
    >"$work/dpkg-buildpackage.log" 2>&1 ||
    { tail -40 "$work/dpkg-buildpackage.log" >&2; echo "dpkg-buildpackage failed on Debian $release" >&2; exit 1; }
echo "built the Debian way on Debian $release: $(cd "$root/src" && ls quatview*.deb | paste -sd' ' -)"

echo "== scripts/run.sh on Debian $release"
# As a user starts it in a desktop session: with DISPLAY set, and the X
# servers' socket folder there as on the machine.
[ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
harness/with-xvfb.sh harness/sees-window.sh /src/quatview/build/quatview 1800 \
    chroot "$root" sh -c 'cd /src/quatview && exec scripts/run.sh'
[ -n "$runOnly" ] && exit 0

echo "== scripts/test.sh on Debian $release"
# Its roots are layers over this run's pristine ones, each made once for both.
shared=""
if [ -n "${QUATVIEW_ROOT_CACHE:-}" ]; then
    mkdir -p "$QUATVIEW_ROOT_CACHE" "$root/var/cache/quatview-roots"
    mount --bind "$QUATVIEW_ROOT_CACHE" "$root/var/cache/quatview-roots"
    shared="QUATVIEW_ROOT_CACHE=/var/cache/quatview-roots "
fi
# Its whole output is kept beside the packages: CTest shows only the end of
# a stage that passed, and the table of the stages there is above it.
inRoot sh -c "cd /src/quatview && ${shared}scripts/test.sh --this-release $arm64" > >(tee "$work/test-command.log")
wait $!
mkdir -p "$work/dist"
cp "$root"/src/quatview/build-package/dist/* "$work/dist/"
echo "Debian $release: the test command passed; its packages are in $work/dist"
