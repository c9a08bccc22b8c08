#!/bin/bash
# Draws docs/trackball-surface.svg from the program's own projectToSphere.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
cmake -S . -B build-test -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=ON -DQUATVIEW_BENCH=ON >/dev/null
cmake --build build-test -j "$(nproc)" --target surface_plot >/dev/null
build-test/tests/surface_plot > docs/trackball-surface.svg
echo "wrote docs/trackball-surface.svg"
