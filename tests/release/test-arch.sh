#!/bin/bash
# Proves this tree on another architecture: in a fresh Debian root of this
# machine's release and architecture, with that architecture's libraries
# added, Debian's cross compiler builds the tests, and they run against
# those libraries under emulation, all but memcheck. (Its package is
# cross-built the same way, by lib/build-arch.sh, and installed in a root of
# it, by tests/release/apt-repository.sh --arch.) Needs root (mmdebstrap,
# chroot).
# Usage: tests/release/test-arch.sh ARCH
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/debian.sh

arch=${1:?usage: $0 ARCH}
work=$PWD/build-arch-test/$arch
root=$work/root
rootProof "$work"
needArch "$arch"
. lib/tree.sh
release=$(machineRelease)
mkdir -p "$work"

echo "== the tests on $arch, built by Debian's cross compiler against its libraries in a fresh Debian $release, run under emulation"
echo "left out: memcheck_test, as valgrind under emulation outlasts any limit a test may have"
echo "the soak test weighs the heap in use: resident memory there is also the emulator's"
echo "not built: the tools that make the documents' pictures, which no test runs"
echo "built without debug information, which does not change the code GCC makes"
echo "each test's limit is 1500 s, not 300: under emulation, beside the whole test command, a window test can take over 100 times its native time"
# The compiler runs at this machine's speed; the tests' programs, and the
# libraries they load, are the other architecture's.
makeRoot "$release" "$root" "$(scripts/deps.sh --list --cross "$arch" check | paste -sd, -)"
copyTree "$root/src/quatview"
# The X servers' sockets, as the tests' own servers make them there.
install -d -m 1777 "$root/tmp/.X11-unix"
gnuType=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" QUATVIEW_EMULATED=qemu-user \
    PKG_CONFIG_LIBDIR="/usr/lib/$gnuType/pkgconfig:/usr/share/pkgconfig" sh -c '
    set -e
    cd /src/quatview
    cmake --preset check -DQUATVIEW_TOOLS=OFF -DQUATVIEW_TEST_TIME_LIMIT=1500 -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="${1%%-*}" \
        -DCMAKE_CXX_COMPILER="$1-g++" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
    cmake --build --preset check -j "$(nproc)" >/dev/null
    ctest --preset check -j "$(nproc)" -LE memcheck' sh "$gnuType"
