#!/bin/bash
# Builds the web page with Debian's Emscripten: the program as quatview.js
# and quatview.wasm, with the page that holds them, in BUILD-FOLDER/site.
# Usage: scripts/build-web.sh [BUILD-FOLDER] (default build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-web}")

scripts/deps.sh web
# Emscripten's JavaScript optimiser needs Debian's acorn, which a Node.js
# from outside Debian does not look for.
if ! node -e 'require("acorn")' 2>/dev/null; then
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi
toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
cmake --preset web -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$build/site"
cmake --install "$build" --prefix "$build/site" >/dev/null
echo "$build/site"
