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
# Closure Compiler, as locked in platform/web/closure, installed once per
# lock into the build folder, or taken from QUATVIEW_CLOSURE_COMPILER, a
# folder where that was done already (the rebuild check hands its builds
# one, as a user with no HOME cannot run npm).
closure=${QUATVIEW_CLOSURE_COMPILER:-$build/closure}
lock=platform/web/closure/package-lock.json
if ! cmp -s "$lock" "$closure/package-lock.json" || [ ! -x "$closure/node_modules/.bin/google-closure-compiler" ]; then
    [ -z "${QUATVIEW_CLOSURE_COMPILER:-}" ] ||
        { echo "$closure holds no Closure Compiler installed from $lock" >&2; exit 1; }
    rm -rf "$closure"
    mkdir -p "$closure"
    cp platform/web/closure/package.json "$lock" "$closure/"
    (cd "$closure" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
fi
export EM_CLOSURE_COMPILER=$closure/node_modules/.bin/google-closure-compiler
# Its packages and versions, the native or Java build among them, for the record.
mkdir -p "$build"
(cd "$closure/node_modules" && LC_ALL=C ls -d google-closure-compiler* | while read -r package; do
    echo "$package $(node -p "require('./$package/package.json').version")"
done | paste -sd, - | sed 's/,/, /g') >"$build/closure-version"
cmake --preset web -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$build/site"
cmake --install "$build" --prefix "$build/site" >/dev/null
echo "$build/site"
