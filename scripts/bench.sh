#!/bin/bash
# Measures the viewer: the rotation math in nanoseconds, one frame against a
# clear-and-swap frame in a real window under Xvfb, and start-up, peak memory
# and idle CPU against a minimal GLUT program; the web page's transfer size
# and its time to the first frame in headless Chromium, and in Firefox ESR
# and WebKitGTK under Xvfb. Prints figures; passes no verdict.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
. lib/presets.sh
build=$(presetDir bench)
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target quatview math_bench frame_bench minimal_glut startup_bench >/dev/null

echo "== rotation math"
"$build/bench/math_bench" --benchmark_color=false
echo "== one frame, 512 by 512, Mesa llvmpipe under Xvfb"
harness/with-xvfb.sh "$build/bench/frame_bench" --benchmark_color=false
echo "== start-up, memory and idle CPU"
harness/with-xvfb.sh "$build/bench/startup_bench" "$build/quatview" "$build/bench/minimal_glut" 9
echo "== the web page against its floor: transfer size and navigation to the first frame: headless Chromium; Firefox ESR and WebKitGTK under Xvfb"
scripts/build-web.sh "$build-web" >/dev/null
# The browser tests' npm packages, installed outside the tree once per
# lockfile. The benchmark and the browser code it shares with the tests run
# from where they live, linked beside those packages: Node then looks them
# up from the link (--preserve-symlinks), not from the tree.
web=$PWD/$build/web
mkdir -p "$web"
if ! cmp -s tests/web/package-lock.json "$web/package-lock.json" || [ ! -d "$web/node_modules" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$web/"
    (cd "$web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
ln -sf "$PWD/platform/web/bench.mjs" "$PWD/tests/web/browser.mjs" "$web/"
harness/with-xvfb.sh node --preserve-symlinks --preserve-symlinks-main "$web/bench.mjs" "$build-web/site" \
    "$build-web/platform/web/floor" "$web"
