#!/bin/bash
# Runs one command on the X display named by DISPLAY with a window manager
# (openbox) running, for Windows programs under Wine: without one, keys reach
# a Wine window only after a click and its menus take no click. One Wine
# server, kept running, serves every program the command starts in the
# prefix, if it exists yet: a program started while the server of the one
# before was ending now and then failed to start at all under load
# ("Application could not be started"). Stops that server afterwards,
# since it holds on to the display. WINEPREFIX names the prefix to use.
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"

export WINEDEBUG=-all
# No prompt to install Mono or Gecko, which the viewer does not use, and no
# menus or desktop entries written into HOME by Wine's menu builder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'timeout 60 wineserver -k 2>/dev/null || true; kill "$wm" 2>/dev/null || true' EXIT
# Openbox announces itself on the root window once it manages windows.
deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "openbox did not announce itself on the root window within 60 s" >&2
        exit 1
    fi
    sleep 0.05
done
[ ! -d "$WINEPREFIX" ] || timeout 60 wineserver -p
"$@"
