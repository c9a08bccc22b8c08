#!/bin/bash
# Builds the Linux packages (the Debian package and the tarball) for another
# architecture with Debian's cross compiler, at this machine's speed: in a
# fresh Debian root of this machine's release and architecture, with that
# architecture's libraries added, from this tree's files put at TREE inside
# it; they run under emulation where they are installed. Leaves the binary
# packages, dpkg's records of their build, the tarball and their BUILDINFO
# record in OUT, which holds nothing else; the root is made in ROOT and
# removed. Every time in them is SOURCE_DATE_EPOCH, by default the last
# commit's time, as scripts/package.sh has it. Used by scripts/package.sh
# --arch, the test command and the rebuild check. Needs root (mmdebstrap,
# chroot).
# Usage: lib/build-arch.sh ARCH ROOT OUT [TREE] (TREE: /src/quatview)
set -euo pipefail
cd "$(dirname "$0")/.."
. lib/errors.sh

if [ "$(id -u)" -ne 0 ]; then
    echo "building for another architecture makes a Debian root, which needs root; run: sudo $0 $*" >&2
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

trap 'removeRoot "$root"' EXIT
removeRoot "$root"
# Its tests run on their own (tests/release/test-arch.sh), so not in the
# build (nocheck), which then needs none of theirs.
makeRoot "$release" "$root" "$(DEB_BUILD_OPTIONS=nocheck scripts/deps.sh --list --cross "$arch" deb | paste -sd, -)"
copyTree "$root$tree"
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" DEB_BUILD_OPTIONS=nocheck \
    sh -c "cd '$tree' && scripts/package.sh --cross '$arch' /tmp/dist" >"$root.log" 2>&1 ||
    { tail -30 "$root.log" >&2; echo "the $arch build failed; its log is $root.log" >&2; exit 1; }
rm -f "$root.log"
rm -rf "$out"
mkdir -p "$out"
find "$root/tmp/dist" -maxdepth 1 -type f ! -name SHA256SUMS -exec cp -t "$out" {} +
