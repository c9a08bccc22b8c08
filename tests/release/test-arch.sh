#!/bin/bash
# Proves this tree on another architecture, under emulation: in a fresh
# Debian root of this machine's release and that architecture, builds the
# tests with its own GCC and runs them, all but memcheck. (Its package is
# installed as any other, by tests/release/clean-install.sh.) Needs root
# (debootstrap, chroot).
# Usage: tests/release/test-arch.sh ARCH
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/errors.sh

if [ "$(id -u)" -ne 0 ]; then
    echo "testing on another architecture makes a Debian root of it, which needs root; run: sudo $0 $*" >&2
    exit 1
fi
arch=${1:?usage: $0 ARCH}
scripts/deps.sh test
. lib/debian.sh
. lib/tree.sh
release=$(machineRelease)
if ! why=$(runsArch "$arch"); then
    echo "cannot run $arch programs here: $why" >&2
    exit 1
fi

work=$PWD/build-arch-test/$arch
root=$work/root
trap 'removeRoot "$work"' EXIT
removeRoot "$work"
mkdir -p "$work"

echo "== the tests on $arch, built by its GCC in a fresh Debian $release of it, under emulation"
echo "left out: memcheck_test, as valgrind under emulation outlasts any limit a test may have"
echo "the soak test weighs the heap in use: resident memory there is also the emulator's"
echo "not built: the tools that make the documents' pictures, which no test runs"
echo "built without debug information, which does not change the code GCC makes and costs a third of the compile"
# As lib/build-arch.sh makes it: what its builds and tests need, installed once.
makeRoot "$release" "$root" "$(scripts/deps.sh --list deb check | paste -sd, -)" "$arch"
copyTree "$root/src/quatview"
# The X servers' sockets, as the tests' own servers make them there.
install -d -m 1777 "$root/tmp/.X11-unix"
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" QUATVIEW_EMULATED=qemu-user sh -c '
    set -e
    cd /src/quatview
    scripts/deps.sh check
    cmake --preset check -DQUATVIEW_TOOLS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
    cmake --build --preset check -j "$(nproc)" >/dev/null
    ctest --preset check -j "$(nproc)" -LE memcheck'
