#!/bin/bash
# Builds the web page and serves it on this machine's loopback address only,
# printing the address to open in a browser; Ctrl-C stops it. A port that
# another program holds is said so, with how to give another.
# Usage: scripts/serve-web.sh [PORT] (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "usage: $0 [PORT]: PORT is a number from 1 to 65535, not \"$port\"" >&2
    exit 2
fi

site=$(scripts/build-web.sh build-web)
# Python's own server, bound before the address is printed, so that a port
# already taken is said plainly rather than in a traceback.
exec python3 - "$port" "$site" "$0" <<'PY'
import functools
import http.server
import sys

port, site, command = int(sys.argv[1]), sys.argv[2], sys.argv[3]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as error:
    sys.exit(f"port {port} of 127.0.0.1 is not free ({error.strerror}): give another, as in {command} {port + 1}")
print(f"quatview's page: open http://127.0.0.1:{port}/ in a browser (Ctrl-C stops the server)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
