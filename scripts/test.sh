#!/bin/bash
# Builds everything with warnings as errors and runs the whole test suite.
# The window tests start X servers of their own; no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build-test -DQUATVIEW_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure
