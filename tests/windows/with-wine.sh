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
trap 'timeout 60 wineserver -k 2>/dev/null || true' EXIT
[ ! -d "$WINEPREFIX" ] || timeout 60 wineserver -p
"$(dirname "$0")/../../harness/with-openbox.sh" "$@"
