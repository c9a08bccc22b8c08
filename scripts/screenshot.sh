#!/bin/bash
# Renders the viewer's first frame under Xvfb into docs/first-frame.png, and
# the icons from it: the installed PNGs and the Windows program's .ico
# (platform/windows/quatview.ico).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh docs
cmake --preset docs >/dev/null
cmake --build build-docs -j "$(nproc)" --target quatview snapshot >/dev/null
tests/support/with-xvfb.sh build-docs/tools/snapshot build-docs/quatview docs/first-frame.png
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
        -define png:exclude-chunks=date,time "PNG32:build-docs/icon-$size.png"
    if [ "$size" -eq 256 ]; then frames+=("--raw=build-docs/icon-$size.png"); else frames+=("build-docs/icon-$size.png"); fi
done
icotool -c -o platform/windows/quatview.ico "${frames[@]}"
echo "wrote platform/windows/quatview.ico"
