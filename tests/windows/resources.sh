#!/bin/bash
# tests/windows/resources.sh PROGRAM ICO VERSION DESCRIPTION: the Windows program
# carries, as resources read back from it with icoutils, the tree's icon
# under the name that freeglut's window class loads (GLUT_ICON), and version
# information that names the program, what it does, its version and its
# licence.
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"
program=$1
ico=$2
version=$3
description=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

echo "== the icon"
wrestool -x --type=14 --name=GLUT_ICON "$program" >"$work/built.ico" 2>/dev/null || true
if [ ! -s "$work/built.ico" ]; then
    echo "no icon resource named GLUT_ICON; the program's resources: $(wrestool -l "$program" 2>&1)" >&2
    exit 1
fi
# Every picture of the two, each size and depth as its own PNG.
mkdir "$work/ours" "$work/built"
icotool -x -o "$work/ours" "$ico"
icotool -x -o "$work/built" "$work/built.ico"
(cd "$work/ours" && ls | sed 's/^[^_]*_//') >"$work/ours.list"
(cd "$work/built" && ls | sed 's/^[^_]*_//') >"$work/built.list"
if ! diff -u "$work/ours.list" "$work/built.list"; then
    echo "GLUT_ICON does not hold the pictures of $ico" >&2
    status=1
fi
while read -r frame; do
    if [ -e "$work/built/built_$frame" ] && ! cmp -s "$work/ours/quatview_$frame" "$work/built/built_$frame"; then
        echo "GLUT_ICON's picture $frame differs from that of $ico" >&2
        status=1
    fi
done <"$work/ours.list"

echo "== the version information"
# Its strings, as key and value in turn after the block of US English in Unicode.
wrestool -x --raw --type=16 "$program" | strings -el |
    awk 'seen { if (key == "") key = $0; else { print key "=" $0; key = "" } } $0 == "040904B0" { seen = 1 }' \
    >"$work/version"
cat "$work/version"
expect() {
    if ! grep -qxF "$1" "$work/version"; then
        echo "the version information lacks $1" >&2
        status=1
    fi
}
expect "ProductName=quatview"
expect "FileDescription=$description"
expect "FileVersion=$version"
expect "ProductVersion=$version"
expect "OriginalFilename=quatview.exe"
grep -qx 'LegalCopyright=.*MIT License.*' "$work/version" || { echo "the copyright names no MIT License" >&2; status=1; }
exit "$status"
