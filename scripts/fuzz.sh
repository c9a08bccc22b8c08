#!/bin/bash
# Fuzzes the drag arithmetic for a bounded time (seconds, default 60). An
# input that breaks it is saved under tests/fuzz/regressions, where every
# test run plays it again; commit it with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/deps.sh test
. lib/presets.sh
build=$PWD/$(presetDir fuzz)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target drag_fuzz >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
status=0
(cd "$work" && "$build/tests/fuzz/drag_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    corpus "$OLDPWD/tests/fuzz/regressions" 2>fuzz.log) || status=$?
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units)' "$work/fuzz.log" || true
if [ "$status" -ne 0 ]; then
    tail -40 "$work/fuzz.log" >&2
    for found in "$work"/crash-* "$work"/timeout-* "$work"/oom-*; do
        [ -e "$found" ] && cp "$found" tests/fuzz/regressions/ && echo "saved tests/fuzz/regressions/$(basename "$found")" >&2
    done
    exit "$status"
fi
echo "fuzzing: no fault in ${seconds}s"
