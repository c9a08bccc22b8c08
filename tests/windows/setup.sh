#!/bin/bash
# tests/windows/setup.sh ZIP FOLDER PREFIX SCALED-PREFIX: unpacks the Windows
# package into FOLDER (whose name has a space, as a user's folder may) and
# makes a fresh Wine prefix for the Windows tests, and a copy of it whose
# screen is scaled to 200 percent. Runs on the display named by DISPLAY.
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"
zip=$1
folder=$2
export WINEPREFIX=$3
scaled=$4

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's server of an earlier run, if one still runs in the prefix, would
# write into it while it is removed: it is stopped first.
for prefix in "$WINEPREFIX" "$scaled"; do
    if [ -d "$prefix" ]; then
        WINEPREFIX=$prefix timeout 60 wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix timeout 300 wineserver -w
    fi
done
rm -rf "$folder" "$WINEPREFIX" "$scaled"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
timeout 300 wineboot -i 2>/dev/null || { echo "wineboot did not make the prefix (status $?; 124: not within 300 s)" >&2; exit 1; }
timeout 300 wineserver -w || { echo "Wine's server did not stop within 300 s" >&2; exit 1; }
# Windows' setting for 200 percent: 192 pixels per inch, twice the 96 of
# 100 percent. A copy costs less than a second boot. Its system32, the
# DLLs that are most of a prefix and that nothing writes once it is
# booted, is the first prefix's files by hard links; the rest is copied,
# as Wine rewrites its registry files in place.
cp -al "$WINEPREFIX" "$scaled"
find "$scaled" -path "$scaled/drive_c/windows/system32" -prune -o -type f -print0 |
    while IFS= read -r -d '' file; do cp -p "$file" "$file.copy" && mv -f "$file.copy" "$file"; done
WINEPREFIX=$scaled timeout 300 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
WINEPREFIX=$scaled timeout 300 wineserver -w
