#!/bin/bash
# Runs the Debian package's own tests (debian/tests) as Debian runs them:
# autopkgtest, handed a fresh Debian of the package's release by its chroot
# server, unpacks the source package there, installs the binary package
# from DIST with what its tests depend on, and runs them against the
# installed system. Needs root (mmdebstrap, chroot).
# Usage: tests/release/autopkgtest.sh RELEASE DIST (packages made by scripts/package.sh on that release)
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/debian.sh

release=${1:?usage: $0 RELEASE DIST}
dist=$(realpath "${2:?usage: $0 RELEASE DIST}")
arch=$(dpkg --print-architecture)
dsc=$(echo "$dist"/quatview_*.dsc)
deb=$(echo "$dist"/quatview_*_"$arch".deb)
if [ ! -f "$dsc" ] || [ ! -f "$deb" ]; then
    echo "no source package and $arch package in $dist: build them with scripts/package.sh" >&2
    exit 1
fi
work=$PWD/build-autopkgtest/debian$release
rootProof "$work"
root=$work/root
kept=$PWD/build-autopkgtest/logs/debian$release.log
rm -f "$kept"
mkdir -p "$work"

echo "== autopkgtest of $(basename "$deb") on a fresh Debian $release"
makeRoot "$release" "$root"
# The X servers' sockets, as the test's own server makes them there.
install -d -m 1777 "$root/tmp/.X11-unix"
if ! autopkgtest --output-dir "$work/output" "$deb" "$dsc" -- chroot "$root" >"$work/autopkgtest.log" 2>&1; then
    tail -40 "$work/autopkgtest.log" >&2
    mkdir -p "$(dirname "$kept")"
    cp "$work/autopkgtest.log" "$kept"
    echo "autopkgtest failed on Debian $release; its log is $kept" >&2
    exit 1
fi
# What the test saw, and autopkgtest's verdict.
grep -E '^\[ +(OK|PASSED) +\]' "$work/autopkgtest.log"
cat "$work/output/summary"
echo "autopkgtest passed on Debian $release: $(basename "$deb") from $(basename "$dsc")"
