#!/bin/bash
# Proves a Debian package on a system that has nothing but what it pulls in:
# makes a fresh Debian of the given release and the package's architecture
# (another one's runs under emulation) with mmdebstrap, installs the
# package there with apt, starts the viewer by its desktop entry's command
# under Xvfb, quits it with q, purges the package and checks that none of its
# files are left. With --refused, apt must instead refuse the package, naming
# the dependency that the release cannot meet, and leave nothing installed.
# With --upgrade-from, the root is of the older release with that release's
# package installed, dist-upgraded to RELEASE, and PACKAGE goes over it.
# Needs root (mmdebstrap, chroot).
# Usage: tests/release/clean-install.sh RELEASE PACKAGE.deb [--refused | --upgrade-from OLDER-RELEASE OLDER-PACKAGE.deb]
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/debian.sh

if ! { [ $# -eq 2 ] || { [ $# -eq 3 ] && [ "$3" = --refused ]; } || { [ $# -eq 5 ] && [ "$3" = --upgrade-from ]; }; }; then
    echo "usage: $0 RELEASE PACKAGE.deb [--refused | --upgrade-from OLDER-RELEASE OLDER-PACKAGE.deb]" >&2
    exit 2
fi
release=$1
deb=$(realpath "$2")
refused=$([ "${3:-}" = --refused ] && echo yes || true)
older=${4:-}
olderDeb=${5:+$(realpath "${5:-}")}
arch=$(dpkg-deb --field "$deb" Architecture)
work=$PWD/build-clean-install/debian$release-$arch${older:+-from-$older}
root=$work/root
rootProof "$work"
needArch "$arch"
# apt's messages are read below, so in one language whatever the locale.
export LC_ALL=C.UTF-8
# The installed program's test, from the suite's build.
. lib/presets.sh
build=$(presetDir test)
buildPreset test installed_test
mkdir -p "$work"

# -q, not -qq: apt names the unmet dependencies only then.
installCommand() { echo "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/$(basename "$1")"; }
if [ -n "$older" ]; then
    echo "== a fresh Debian $older with $(basename "$olderDeb"), upgraded to Debian $release"
    makeRoot "$older" "$root" "" "$arch"
    cp "$olderDeb" "$root/tmp/"
    chroot "$root" sh -c "$(installCommand "$olderDeb")" >"$work/install.log" 2>&1 || { tail -20 "$work/install.log" >&2; exit 1; }
    # As a user upgrades: the sources name the new release, then a full upgrade.
    sed -i "s/\b$(releaseField "$older" 2)\b/$(releaseField "$release" 2)/g" "$root/etc/apt/sources.list"
    chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get full-upgrade -y -q" \
        >"$work/upgrade.log" 2>&1 || { tail -20 "$work/upgrade.log" >&2; exit 1; }
    grep -qx "VERSION_ID=\"$release\"" "$root/etc/os-release" ||
        { echo "the upgraded root is not Debian $release: $(grep ^PRETTY_NAME "$root/etc/os-release")" >&2; exit 1; }
else
    echo "== a fresh Debian $release for $arch"
    makeRoot "$release" "$root" "" "$arch"
fi
cp "$deb" "$root/tmp/"
install=$(installCommand "$deb")

if [ -n "$refused" ]; then
    echo "== apt refuses $(basename "$deb")"
    if chroot "$root" sh -c "$install" >"$work/install.log" 2>&1; then
        echo "apt installed a package that Debian $release cannot run" >&2
        exit 1
    fi
    if ! grep -q 'Depends:' "$work/install.log"; then
        cat "$work/install.log" >&2
        echo "apt failed without naming an unmet dependency" >&2
        exit 1
    fi
    grep 'Depends:' "$work/install.log"
    if chroot "$root" dpkg-query -W -f='${Status}\n' quatview 2>/dev/null | grep -qv 'not-installed'; then
        echo "the refused package is still known to dpkg: $(chroot "$root" dpkg-query -W -f='${Status}' quatview)" >&2
        exit 1
    fi
    echo "clean install: Debian $release refused $(basename "$deb") and has nothing of it"
    exit 0
fi

echo "== apt install $(basename "$deb")"
chroot "$root" sh -c "$install" >"$work/install.log" 2>&1 || { tail -20 "$work/install.log" >&2; exit 1; }

echo "== started by the desktop entry's command"
harness/with-xvfb.sh "$build/tests/installed/installed_test" /usr "$root"

echo "== apt purge"
purgeLeavesNothing "$root" quatview "$work/purge.log"
echo "clean install: installed on Debian $release for $arch${older:+ upgraded from Debian $older with its package}, ran, quit with status 0, purged without a trace"
