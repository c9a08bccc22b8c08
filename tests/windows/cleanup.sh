#!/bin/bash
# tests/windows/cleanup.sh PREFIX...: after the Windows tests, stops Wine's server
# for each prefix and removes the folder that Wine made for that server in
# the temporary folder, named by the prefix's device and inode, which Wine
# itself never removes.
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"
for WINEPREFIX in "$@"; do
    export WINEPREFIX
    [ -d "$WINEPREFIX" ] || continue
    timeout 60 wineserver -k 2>/dev/null || true
    timeout 60 wineserver -w 2>/dev/null || true
    name=server-$(stat -c %D "$WINEPREFIX")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
    for folder in "${TMPDIR:-/tmp}"/wine-*/"$name" "${TMPDIR:-/tmp}/.wine-$(id -u)/$name"; do
        [ -d "$folder" ] || continue
        rm -rf "$folder"
        # The folder around it goes too once nothing else is in it.
        rmdir "$(dirname "$folder")" 2>/dev/null || true
    done
done
