#!/bin/bash
# Repeats the contributor's fast tests (the unit tests and the viewer's
# window tests) while every core is kept busy by stress-ng, as a loaded CI
# machine is: run it after touching harness/, tests/support or the window
# code. Stops at the first round that fails. Any further arguments go to
# CTest, such as a -R to repeat fewer tests.
# Usage: scripts/under-load.sh [ROUNDS] [CTEST OPTIONS...] (30 rounds by default)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-30}
shift || true

scripts/deps.sh check load
cmake --preset check >/dev/null
cmake --build --preset check >/dev/null
cores=$(nproc)
stress-ng --cpu "$cores" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true' EXIT
echo "== $rounds rounds of the fast tests, with $cores stress-ng workers on $cores cores"
ctest --preset fast --repeat until-fail:"$rounds" "$@"
