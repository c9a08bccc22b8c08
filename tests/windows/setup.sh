#!/bin/bash
# tests/windows/setup.sh ZIP FOLDER PREFIX: unpacks the Windows package into FOLDER
# (whose name has a space, as a user's folder may) and makes a fresh Wine
# prefix for the Windows tests. Runs on the display named by DISPLAY.
set -euo pipefail
zip=$1
folder=$2
export WINEPREFIX=$3

rm -rf "$folder" "$WINEPREFIX"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
timeout 300 wineboot -i 2>/dev/null || { echo "wineboot did not make the prefix (status $?; 124: not within 300 s)" >&2; exit 1; }
timeout 300 wineserver -w || { echo "Wine's server did not stop within 300 s" >&2; exit 1; }
