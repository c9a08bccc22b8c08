#!/bin/bash
# Runs one command on the X display named by DISPLAY with a window manager
# (openbox) running, as a desktop has one, and stops it afterwards.
set -euo pipefail

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# Openbox names itself on the root window (_NET_SUPPORTING_WM_CHECK) as its
# start-up begins, and lists the windows it manages (_NET_CLIENT_LIST) once
# it has ended. A window mapped between the two is never managed: seen
# where fontconfig had no cache yet and loading openbox's theme took half a
# second, the program's window stayed unmapped and the toolkit, which waits
# for its window to be mapped, with it. So the command starts after the list.
deadline=$((SECONDS + 60))
until xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '^_NET_CLIENT_LIST(WINDOW)'; do
    kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "openbox did not finish starting within 60 s: the root window has no _NET_CLIENT_LIST;" \
            "it has $(xprop -root 2>/dev/null | sed -n 's/^\([A-Z_]*\)(.*/\1/p' | paste -sd' ' -)" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
