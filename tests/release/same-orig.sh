#!/bin/bash
# Checks that two releases' source packages hold the same upstream tarball,
# byte for byte: its bytes depend on no release or builder.
# Usage: tests/release/same-orig.sh DIST OTHER-DIST (packages made by scripts/package.sh on two releases)
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"
usage="usage: $0 DIST OTHER-DIST"
orig=$(cd "${1:?$usage}" && echo quatview_*.orig.tar.gz)
[ -f "$1/$orig" ] || { echo "no upstream tarball in $1" >&2; exit 1; }
built() { sed -n "s/^Release: //p" "$1/BUILDINFO" | head -1; }
cmp "$1/$orig" "${2:?$usage}/$orig" || { echo "$(built "$2") made another $orig than $(built "$1")" >&2; exit 1; }
echo "the same $orig on $(built "$1") and $(built "$2")"
