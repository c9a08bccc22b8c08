#!/bin/bash
# Renders the viewer's first frame under Xvfb into docs/first-frame.png, and
# the installed icons from it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh docs
cmake -S . -B build-test -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=ON -DQUATVIEW_BENCH=ON >/dev/null
cmake --build build-test -j "$(nproc)" --target quatview snapshot >/dev/null
tests/with-xvfb.sh build-test/tests/snapshot build-test/quatview docs/first-frame.png
echo "wrote docs/first-frame.png"
for size in 48 64 128 256; do
    mkdir -p "data/icons/$size"
    # No time chunks, so that the same frame gives the same file.
    convert docs/first-frame.png -filter Lanczos -resize "${size}x${size}" -strip \
        -define png:exclude-chunks=date,time "data/icons/$size/quatview.png"
    echo "wrote data/icons/$size/quatview.png"
done
