#!/bin/bash
# Measures the viewer: the rotation math in nanoseconds, one frame against a
# clear-and-swap frame in a real window under Xvfb, and start-up, peak memory
# and idle CPU against a minimal GLUT program; the web page's transfer size
# and its time to the first frame in headless Chromium, and in Firefox ESR
# and WebKitGTK under Xvfb. Prints figures; passes no verdict.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
cmake --preset bench >/dev/null
cmake --build build-bench -j "$(nproc)" --target quatview math_bench frame_bench minimal_glut startup_bench >/dev/null

echo "== rotation math"
build-bench/bench/math_bench --benchmark_color=false
echo "== one frame, 512 by 512, Mesa llvmpipe under Xvfb"
tests/support/with-xvfb.sh build-bench/bench/frame_bench --benchmark_color=false
echo "== start-up, memory and idle CPU"
tests/support/with-xvfb.sh build-bench/bench/startup_bench build-bench/quatview build-bench/bench/minimal_glut 9
echo "== the web page: transfer size and navigation to the first frame: headless Chromium; Firefox ESR and WebKitGTK under Xvfb"
scripts/build-web.sh build-bench-web >/dev/null
mkdir -p build-bench/web
cp tests/web/package.json tests/web/package-lock.json tests/web/browser.mjs platform/web/bench.mjs build-bench/web/
(cd build-bench/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
tests/support/with-xvfb.sh node build-bench/web/bench.mjs build-bench-web/site build-bench/web
