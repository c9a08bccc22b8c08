#!/bin/bash
# Builds the web page and serves it on this machine's loopback address only,
# printing the address to open in a browser; Ctrl-C stops it.
# Usage: scripts/serve-web.sh [PORT] (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}

site=$(scripts/build-web.sh build-web)
echo "quatview's page: open http://127.0.0.1:$port/ in a browser (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
