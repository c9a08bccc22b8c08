#!/bin/bash
# tests/windows/resources.sh PROGRAM ICO VERSION DESCRIPTION: the Windows program
# carries, as resources read back from it with icoutils, the tree's icon
# under the name that freeglut's window class loads (GLUT_ICON), a manifest
# that Windows accepts and that asks for UTF-8 and the system's screen scale,
# and version information that names the program, what it does, its version
# and its licence.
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

echo "== the manifest"
# Windows refuses to start a program whose manifest is malformed, and Wine
# starts it all the same, so its text is checked here: well-formed XML,
# each setting in its own namespace, and a version of four parts.
wrestool -x --raw --type=24 --name=1 "$program" >"$work/manifest" 2>/dev/null || true
if [ ! -s "$work/manifest" ]; then
    echo "no manifest (RT_MANIFEST 1); the program's resources: $(wrestool -l "$program" 2>&1)" >&2
    exit 1
fi
cat "$work/manifest"
python3 - "$work/manifest" "$version.0" <<'CHECK' || status=1
import sys
import xml.etree.ElementTree as tree

assembly = "{urn:schemas-microsoft-com:asm.v1}"
compatibility = "{urn:schemas-microsoft-com:compatibility.v1}"
application = "{urn:schemas-microsoft-com:asm.v3}application/{urn:schemas-microsoft-com:asm.v3}windowsSettings/"
settings = "{http://schemas.microsoft.com/SMI/%s/WindowsSettings}"
try:
    root = tree.parse(sys.argv[1]).getroot()
except tree.ParseError as error:
    sys.exit(f"the manifest is not well-formed XML: {error}")
faults = []
if root.tag != assembly + "assembly" or root.get("manifestVersion") != "1.0":
    faults.append(f"its root is {root.tag}, manifestVersion {root.get('manifestVersion')}")
identity = root.find(assembly + "assemblyIdentity")
if identity is None or identity.get("version") != sys.argv[2] or identity.get("type") != "win32":
    faults.append(f"its assemblyIdentity is not of type win32 and version {sys.argv[2]}")
windows10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
supported = [os.get("Id") for os in root.iterfind(f"{compatibility}compatibility/{compatibility}application/{compatibility}supportedOS")]
if windows10 not in supported:
    faults.append(f"it names no supportedOS {windows10} (Windows 10 and 11), only {supported}")
for name, year, wanted in (("dpiAware", 2005, "true"), ("dpiAwareness", 2016, "system"), ("activeCodePage", 2019, "UTF-8")):
    found = root.find(application + settings % year + name)
    if found is None or (found.text or "").strip() != wanted:
        faults.append(f"its {name} is {None if found is None else found.text!r}, not {wanted!r}")
for fault in faults:
    print("the manifest is wrong:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
CHECK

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
