#!/bin/bash
# Builds every release package into dist/ (or the folder given): the Debian
# package and a tarball of the install tree for Linux, and a zip of the
# cross-built program for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")

scripts/deps.sh package
build=build-package
# Debian's own hardening and optimisation flags, as its packages are built.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
(cd "$build" && cpack -B "$PWD/cpack" >/dev/null)

scripts/build-windows.sh build-windows >/dev/null
(cd build-windows && cpack -B "$PWD/cpack" >/dev/null)

mkdir -p "$out"
cp "$build"/cpack/*.deb "$build"/cpack/*.tar.gz build-windows/cpack/*.zip "$out"/
ls -1 "$out"
