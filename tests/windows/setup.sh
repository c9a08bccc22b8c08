#!/bin/bash
# tests/windows/setup.sh ZIP FOLDER PREFIX: unpacks the Windows package into FOLDER
# (whose name has a space, as a user's folder may) and makes a fresh Wine
# prefix for the Windows tests. Runs on the display named by DISPLAY.
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"
zip=$1
folder=$2
export WINEPREFIX=$3

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's server of an earlier run, if one still runs in the prefix, would
# write into it while it is removed: it is stopped first.
if [ -d "$WINEPREFIX" ]; then
    timeout 60 wineserver -k 2>/dev/null || true
    timeout 300 wineserver -w
fi
rm -rf "$folder" "$WINEPREFIX"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
timeout 300 wineboot -i 2>/dev/null || { echo "wineboot did not make the prefix (status $?; 124: not within 300 s)" >&2; exit 1; }
timeout 300 wineserver -w || { echo "Wine's server did not stop within 300 s" >&2; exit 1; }
