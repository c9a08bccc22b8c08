#!/bin/bash
# Renders the viewer's first frame under Xvfb into docs/first-frame.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
cmake -S . -B build-test -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=ON -DQUATVIEW_BENCH=ON >/dev/null
cmake --build build-test -j "$(nproc)" --target quatview snapshot >/dev/null
tests/with-xvfb.sh build-test/tests/snapshot build-test/quatview docs/first-frame.png
echo "wrote docs/first-frame.png"
