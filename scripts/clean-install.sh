#!/bin/bash
# Proves the Debian package on a system that has nothing but what it pulls
# in: makes a fresh Debian 12 with debootstrap, installs the package there
# with apt, starts the viewer by its desktop entry's command under Xvfb,
# quits it with q, purges the package and checks that none of its files are
# left. Needs root (debootstrap, chroot).
# Usage: scripts/clean-install.sh [PACKAGE.deb]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "making a fresh Debian needs root; run: sudo $0 $*" >&2
    exit 1
fi
scripts/deps.sh test
if [ $# -eq 0 ]; then
    scripts/package.sh build-package/dist >/dev/null
    set -- build-package/dist/quatview_*_amd64.deb
fi
deb=$(realpath "$1")
cmake -S . -B build-test -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=ON -DQUATVIEW_BENCH=ON >/dev/null
cmake --build build-test -j "$(nproc)" --target installed_test >/dev/null

work=$PWD/build-clean-install
root=$work/root
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cleanup
mkdir -p "$work"

echo "== a fresh Debian 12"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"

echo "== apt install $(basename "$deb")"
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb")" \
    >"$work/install.log" 2>&1 || { tail -20 "$work/install.log" >&2; exit 1; }
chroot "$root" dpkg -L quatview >"$work/files"

echo "== started by the desktop entry's command"
tests/with-xvfb.sh build-test/tests/installed_test /usr "$root"

echo "== apt purge"
chroot "$root" sh -c "DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quatview" >"$work/purge.log" 2>&1 ||
    { tail -20 "$work/purge.log" >&2; exit 1; }
left=()
while read -r file; do
    # Folders that other packages share stay, as long as something else is in them.
    if [ -e "$root$file" ] && ! { [ -d "$root$file" ] && [ -n "$(ls -A "$root$file")" ]; }; then
        left+=("$file")
    fi
done <"$work/files"
if [ ${#left[@]} -ne 0 ]; then
    printf 'left behind by the purge: %s\n' "${left[@]}" >&2
    exit 1
fi
echo "clean install: installed, ran, quit with status 0, purged without a trace"
