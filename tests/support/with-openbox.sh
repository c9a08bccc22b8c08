#!/bin/bash
# Runs one command on the X display named by DISPLAY with a window manager
# (openbox) running, as a desktop has one, and stops it afterwards.
set -euo pipefail

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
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
"$@"
