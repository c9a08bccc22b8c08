#!/bin/bash
# Builds the viewer and starts it.
set -euo pipefail
# In a bare environment (env -i) PATH is bash's own default, which bash does
# not export: CMake, started without it, cannot find its own modules.
export PATH
cd "$(dirname "$0")/.."

scripts/deps.sh run
cmake --preset dev >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

# Without a display the toolkit would only print a terse error of its own.
# A display named on the command line (-display, the toolkit's option) is
# the toolkit's to open.
named_display=""
for argument in "$@"; do
    [ "$argument" != -display ] || named_display=yes
done
display_socket=""
if [[ "${DISPLAY:-}" =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
    display_socket="/tmp/.X11-unix/X${BASH_REMATCH[2]}"
fi
if [ -n "$named_display" ]; then
    :
elif [ -z "${DISPLAY:-}" ]; then
    problem="no X display is set (DISPLAY is empty)"
elif [ -n "$display_socket" ] && [ ! -S "$display_socket" ]; then
    problem="the X display $DISPLAY is not running"
fi
if [ -n "${problem:-}" ]; then
    echo "quatview needs a window system, but $problem: run it from a terminal of a desktop session," \
        "or name a display you can see, as in: $0 -display :0" >&2
    exit 1
fi
exec build/quatview "$@"
