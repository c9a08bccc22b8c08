#!/bin/bash
# Runs one command under an X server of its own, on a display that Xvfb
# itself picks as free, and stops the server when the command ends.
set -euo pipefail

log=$(mktemp)
# GoogleTest keeps this file while tests run: left behind, the program ended
# before its tests did, which an exit status of 0 would hide.
export TEST_PREMATURE_EXIT_FILE
TEST_PREMATURE_EXIT_FILE=$(mktemp -u)
exec {xvfb}< <(exec Xvfb -displayfd 1 -screen 0 1280x1280x24 -nolisten tcp -noreset 2>"$log")
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log" "$TEST_PREMATURE_EXIT_FILE"' EXIT

# Xvfb writes the display number once it accepts connections.
if ! read -r -t 60 number <&"$xvfb"; then
    echo "Xvfb did not start:" >&2
    cat "$log" >&2
    exit 1
fi
export DISPLAY=":$number"
status=0
# Libraries to load into the test program (and what it starts), not into Xvfb.
if [ -n "${QUATVIEW_TEST_PRELOAD:-}" ]; then
    LD_PRELOAD="$QUATVIEW_TEST_PRELOAD${LD_PRELOAD:+:$LD_PRELOAD}" "$@" || status=$?
else
    "$@" || status=$?
fi
if [ -e "$TEST_PREMATURE_EXIT_FILE" ]; then
    echo "$1 ended before its tests did" >&2
    exit 1
fi
exit "$status"
