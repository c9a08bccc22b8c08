#!/bin/bash
# Checks the release packages with lintian, as Debian checks its own: the
# .changes of each build, the source package and the binary ones. Errors
# and warnings fail; what lintian merely informs of is shown, in one
# language. Its temporary files, which it leaves behind, stay in
# build-package/tmp.
# Usage: tests/release/lintian.sh DIST (packages made by scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/errors.sh
dist=$(realpath "${1:?usage: $0 DIST}")
compgen -G "$dist/*.changes" >/dev/null || { echo "no .changes in $dist: build the packages with scripts/package.sh" >&2; exit 1; }
scripts/deps.sh test
mkdir -p build-package/tmp
TMPDIR=$PWD/build-package/tmp LC_ALL=C.UTF-8 lintian --fail-on error,warning --info "$dist"/*.changes
echo "lintian: no error or warning in $(cd "$dist" && ls ./*.changes | sed 's|^\./||' | paste -sd' ' -)"
