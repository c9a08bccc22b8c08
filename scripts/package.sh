#!/bin/bash
# Builds every release package into dist/ (or the folder given): the Debian
# package and a tarball of the install tree, both for the Debian release
# that builds them, and a zip of the cross-built program for Windows. The
# folder is left holding exactly what this run made.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")

scripts/deps.sh package
build=build-package
# Earlier packages go, so that no glob over the folder finds two of a kind.
rm -rf "$build/cpack" build-windows/cpack
if [ -d "$out" ]; then
    find "$out" -maxdepth 1 -type f \( -name 'quatview_*.deb' -o -name 'quatview-*.tar.gz' -o -name 'quatview-*.zip' \) \
        -delete
    if [ -n "$(ls -A "$out")" ]; then
        echo "$out holds files that are not release packages; move them away first:" >&2
        ls -A "$out" >&2
        exit 1
    fi
fi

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
