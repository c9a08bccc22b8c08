#!/bin/bash
# Draws docs/trackball-surface.svg with gnuplot from samples of the program's
# own projectToSphere.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh docs
. lib/presets.sh
build=$(presetDir docs)
cmake --preset docs >/dev/null
cmake --build --preset docs -j "$(nproc)" --target surface_plot >/dev/null
"$build/tools/surface_plot" >"$build/surface-samples.dat"

gnuplot -e "samples = '$build/surface-samples.dat'" - <<'PLOT' > docs/trackball-surface.svg
set terminal svg size 640,360 font "sans,13" background rgb "white"
set xlabel "distance d from the centre (window edge at 1, corner at 1.41)"
set ylabel "height z of the surface"
set xrange [0:2.5]
set yrange [0:1.25]
set xtics 0.5
set ytics 0.5
set key top right
set arrow from 0.8,0 to 0.8,1.25 nohead dashtype 3 linecolor rgb "#888888"
set label "the two meet at d = 0.8, z = 0.8" at 0.86,0.86
set samples 2000
sphere(d) = d*d <= 1.28 ? sqrt(1.28 - d*d) : 1/0
sheet(d) = d >= 0.512 ? 0.64 / d : 1/0
plot sphere(x) title "sphere z = sqrt(1.28 - d^2)" dashtype 2 linecolor rgb "#99aabb", \
     sheet(x) title "sheet z = 0.64 / d" dashtype 4 linecolor rgb "#99aabb", \
     samples using 1:2 with lines linewidth 2.5 linecolor rgb "#1144cc" \
         title "the surface as the program lifts points onto it"
PLOT
echo "wrote docs/trackball-surface.svg"
