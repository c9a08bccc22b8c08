#!/bin/bash
# Sets the version of the next release: in CMakeLists.txt, the program's
# own record of it (the upstream tarball has no debian/), the version and
# the release date, today unless --date names another; and at the top of
# debian/changelog, the matching entry, added by Debian's dch, released
# (to unstable, as the packages' own builds name each Debian release), with
# one item for each CHANGE, signed by debian/control's Maintainer.
# Usage: scripts/set-version.sh [--date YYYY-MM-DD] VERSION CHANGE...
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: $0 [--date YYYY-MM-DD] VERSION CHANGE..."
date=$(date -u +%F)
if [ "${1:-}" = --date ]; then
    date=${2:?$usage}
    shift 2
fi
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
version=$1
shift
scripts/deps.sh version
. lib/archive.sh

[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    { echo "$0: a version is three numbers, as 1.2.0, not '$version'" >&2; exit 2; }
[[ $date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] && LC_ALL=C date -u -d "$date" >/dev/null 2>&1 ||
    { echo "$0: a date is YYYY-MM-DD, as 2027-01-03, not '$date'" >&2; exit 2; }
current=$(dpkg-parsechangelog -l debian/changelog -S Version)
if ! dpkg --compare-versions "$version-1" gt "$current"; then
    echo "$0: $version is not newer than $current, the version at the top of debian/changelog" >&2
    exit 1
fi

maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
export DEBFULLNAME=${maintainer% <*} DEBEMAIL=${maintainer##*<}
DEBEMAIL=${DEBEMAIL%>}
dch=(dch --no-conf --changelog debian/changelog)
"${dch[@]}" --newversion "$version-1" --distribution unstable -- "$1"
shift
for change in "$@"; do
    "${dch[@]}" --append -- "$change"
done
# dch dates the entry now; it is of the release's day, at noon as the first one.
sed -i "0,/^ -- /s/^\( -- .*  \).*$/\1$(LC_ALL=C date -u -R -d "$date 12:00")/" debian/changelog
sed -i "s/^\(project(quatview VERSION \)[^ ]*\( .*\)$/\1$version\2/; s/^set(QUATVIEW_RELEASE_DATE [^ ]*)$/set(QUATVIEW_RELEASE_DATE $date)/" CMakeLists.txt
checkReleaseVersion
echo "quatview $version of $date, in CMakeLists.txt and debian/changelog:"
dpkg-parsechangelog -l debian/changelog -S Changes | tail -n +3
