#!/bin/bash
# Checks a Debian package with piuparts, as Debian checks its own: installed,
# removed and purged in a fresh root of its release, with no error on the
# way and nothing left behind. With --upgrade-from, the path of a user who
# upgrades Debian instead: a fresh root of the older release with that
# release's package installed, dist-upgraded to RELEASE, then PACKAGE
# installed over it. piuparts starts from a copy of the run's pristine root
# of the (older) release, where the run made them (lib/debian.sh), else
# from its own debootstrap. Needs root.
# Usage: tests/release/piuparts.sh RELEASE PACKAGE.deb [--upgrade-from OLDER-RELEASE OLDER-PACKAGE.deb]
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/errors.sh

if [ "$(id -u)" -ne 0 ]; then
    echo "piuparts makes fresh Debian roots, which needs root; run: sudo $0 $*" >&2
    exit 1
fi
if [ $# -ne 2 ] && { [ $# -ne 5 ] || [ "$3" != --upgrade-from ]; }; then
    echo "usage: $0 RELEASE PACKAGE.deb [--upgrade-from OLDER-RELEASE OLDER-PACKAGE.deb]" >&2
    exit 2
fi
scripts/deps.sh test
. lib/debian.sh
deb=$(realpath "$2")
codename=$(releaseField "$1" 2)
# Its roots and the local archive go in a temporary folder: a file: address
# in apt's sources cannot hold a space, which the tree's path may.
kept=$PWD/build-piuparts/debian$1${4:+-from-$4}
rm -rf "$kept"
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
mkdir -p "$work/tmp"
options=(-m "$(debianMirror)" --tmpdir "$work/tmp" --log-file "$work/piuparts.log")
if [ -n "${QUATVIEW_ROOT_CACHE:-}" ]; then
    options+=(--existing-chroot "$(pristineRoot "${4:-$1}" "" "$(dpkg-deb --field "$deb" Architecture)")")
else
    # Debian 13's base-files takes only a merged /usr, which piuparts makes only when told.
    options+=(--merged-usr)
fi
if [ $# -eq 5 ]; then
    # piuparts installs the older package from the older release's archive,
    # so a local archive beside Debian's offers it.
    mkdir -p "$work/archive"
    cp "$(realpath "$5")" "$work/archive/"
    (cd "$work/archive" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
    options+=(-d "$(releaseField "$4" 2)" -d "$codename" --bindmount "$work/archive"
              --extra-repo "deb [trusted=yes] file://$work/archive ./"
              # debconf's folder for the scripts it runs before an install,
              # which the upgrade of the system leaves, empty.
              --ignore=/var/cache/debconf/tmp.ci/)
    what="Debian $4 with $(basename "$5"), upgraded to Debian $1, then $(basename "$deb")"
else
    options+=(-d "$codename")
    what="$(basename "$deb") installed, removed and purged on Debian $1"
fi
echo "== piuparts: $what"
if ! piuparts "${options[@]}" "$deb" >/dev/null 2>&1; then
    mkdir -p "$kept"
    cp "$work/piuparts.log" "$kept/"
    tail -40 "$kept/piuparts.log" >&2
    echo "piuparts failed: $what; its log is $kept/piuparts.log" >&2
    exit 1
fi
echo "piuparts passed: $what"
