#!/bin/bash
# Builds the Linux packages (the Debian package and the tarball) for another
# architecture, as a machine of it would: in a fresh Debian root of this
# machine's release and that architecture, whose own compiler runs under
# qemu-user, from this tree's files put at TREE inside it. Leaves the
# binary packages, dpkg's records of their build, the tarball and their
# BUILDINFO record in OUT, which holds nothing else; the root is made in
# ROOT and removed. Every time in them is SOURCE_DATE_EPOCH, by default the
# last commit's time, as scripts/package.sh has it. Used by scripts/package.sh
# --arch, the test command and the rebuild check. Needs root (debootstrap,
# chroot).
# Usage: lib/build-arch.sh ARCH ROOT OUT [TREE] (TREE: /src/quatview)
set -euo pipefail
cd "$(dirname "$0")/.."
. lib/errors.sh

if [ "$(id -u)" -ne 0 ]; then
    echo "building for another architecture makes a Debian root of it, which needs root; run: sudo $0 $*" >&2
    exit 1
fi
arch=${1:?usage: $0 ARCH ROOT OUT [TREE]}
root=$(realpath -m "${2:?usage: $0 ARCH ROOT OUT [TREE]}")
out=$(realpath -m "${3:?usage: $0 ARCH ROOT OUT [TREE]}")
tree=${4:-/src/quatview}
# The tree put in the root has no history to give the time.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
. lib/debian.sh
. lib/tree.sh
release=$(machineRelease)
if ! why=$(runsArch "$arch"); then
    echo "cannot build for $arch here: $why" >&2
    exit 1
fi

trap 'removeRoot "$root"' EXIT
removeRoot "$root"
# What its builds and tests need, in the root from the start: each arm64
# root of the run is a copy of one, so apt installs them under emulation once.
makeRoot "$release" "$root" "$(scripts/deps.sh --list deb check | paste -sd, -)" "$arch"
copyTree "$root$tree"
# Its tests run on their own (tests/release/test-arch.sh), so not in the build (nocheck).
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" DEB_BUILD_OPTIONS=nocheck \
    sh -c "cd '$tree' && scripts/package.sh --linux-only /tmp/dist" >"$root.log" 2>&1 ||
    { tail -30 "$root.log" >&2; echo "the $arch build failed; its log is $root.log" >&2; exit 1; }
rm -f "$root.log"
rm -rf "$out"
mkdir -p "$out"
find "$root/tmp/dist" -maxdepth 1 -type f ! -name SHA256SUMS -exec cp -t "$out" {} +
