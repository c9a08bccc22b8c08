#!/bin/bash
# install_test.sh BUILD EXPECTED INSTALLED_TEST: installs the build under a
# fresh prefix, checks that the tree holds exactly the files listed in
# EXPECTED, that the desktop entry, the AppStream metadata and the manual
# page pass their validators without a word, and runs the installed program.
set -euo pipefail
build=$1
expected=$2
installedTest=$3

prefix=$(realpath "$(mktemp -d "$build/install-XXXXXX")")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== installed files"
diff -u "$expected" <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)

# Each validator must pass and say nothing, warnings included.
silent() {
    local said
    said=$("$@" 2>&1 >/dev/null) || { echo "$said"; echo "failed: $*" >&2; return 1; }
    [ -z "$said" ] || { echo "$said"; echo "not silent: $*" >&2; return 1; }
}
echo "== desktop entry"
silent desktop-file-validate "$prefix/share/applications/quatview.desktop"
echo "== AppStream metadata"
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml
echo "== manual page"
# As lintian renders it: every warning of groff's goes to standard error.
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 silent man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$prefix/share/man/man1/quatview.1.gz"

echo "== the installed program"
exec "$(dirname "$0")/with-xvfb.sh" "$installedTest" "$prefix"
