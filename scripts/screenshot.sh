#!/bin/bash
# Renders the viewer under Xvfb: its first frame into docs/first-frame.png,
# a drag and a zoom into the animation docs/drag.webp, and the icons from
# the first frame: the installed PNGs and the Windows program's .ico
# (platform/windows/quatview.ico). The same tree on the same release makes
# the same files.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh docs
. lib/presets.sh
build=$(presetDir docs)
cmake --preset docs >/dev/null
cmake --build --preset docs -j "$(nproc)" --target quatview snapshot drag_animation >/dev/null
harness/with-xvfb.sh "$build/tools/snapshot" "$build/quatview" docs/first-frame.png
echo "wrote docs/first-frame.png"
# A drag that turns the scene, then a Shift drag that zooms, one frame per
# step of real input, as an animated WebP that loops: the first frame held
# for 0.6 s, each step 80 ms, the last held for 0.8 s. Lossless, since a
# lossy one shows blocks in the shading that the program never draws.
frames=$build/frames
rm -rf "$frames"
mkdir -p "$frames"
harness/with-xvfb.sh "$build/tools/drag_animation" "$build/quatview" "$frames"
steps=("$frames"/frame-*.png)
last=$((${#steps[@]} - 1))
convert -delay 60 "${steps[0]}" -delay 8 "${steps[@]:1:last-1}" -delay 80 "${steps[last]}" -loop 0 \
    -define webp:lossless=true -quality 100 -define webp:method=6 docs/drag.webp
echo "wrote docs/drag.webp"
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
        -define png:exclude-chunks=date,time "PNG32:$build/icon-$size.png"
    if [ "$size" -eq 256 ]; then frames+=("--raw=$build/icon-$size.png"); else frames+=("$build/icon-$size.png"); fi
done
icotool -c -o platform/windows/quatview.ico "${frames[@]}"
echo "wrote platform/windows/quatview.ico"
