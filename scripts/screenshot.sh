#!/bin/bash
# Renders the viewer's first frame under Xvfb into docs/first-frame.png, and
# the icons from it: the installed PNGs and the Windows program's .ico.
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
# The Windows program's icon holds the sizes Windows asks for, the largest
# kept as PNG, as Windows reads it, and all in full colour with alpha; the
# smaller sizes are not kept apart.
frames=()
for size in 16 24 32 48 64 128 256; do
    convert docs/first-frame.png -filter Lanczos -resize "${size}x${size}" -strip \
        -define png:exclude-chunks=date,time "PNG32:build-test/icon-$size.png"
    if [ "$size" -eq 256 ]; then frames+=("--raw=build-test/icon-$size.png"); else frames+=("build-test/icon-$size.png"); fi
done
icotool -c -o data/icons/quatview.ico "${frames[@]}"
echo "wrote data/icons/quatview.ico"
