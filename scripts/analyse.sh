#!/bin/bash
# Static analysis of the whole tree: formatting, clang-tidy and cppcheck.
# Fails on the first finding of any of them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
# The Windows-only and web-only files are compiled by their cross builds
# alone, so the Linux compile database that clang-tidy reads has no entry
# for them.
mapfile -t units < <(git ls-files '*.cpp' ':!platform/windows/*' ':!platform/web/*')

echo "== clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# The suite's build: its generated headers and its compile database.
. lib/presets.sh
build=$(presetDir test)
buildPreset test
# Its count of the warnings that the configuration turns off, and (from
# clang-tidy 19 on) its progress through the files, are left out; everything
# else it says on standard error is shown.
log=$build/clang-tidy.log
status=0
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>"$log" || status=$?
grep -v -E '^([0-9]+ warnings? (and [0-9]+ errors? )?generated\.|\[[0-9]+/[0-9]+\] Processing file .*)$' "$log" >&2 || true
[ "$status" -eq 0 ] || { echo "clang-tidy failed (status $status)" >&2; exit 1; }

echo "== cppcheck"
cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ --library=googletest \
    --inline-suppr --quiet --error-exitcode=1 --suppress=missingIncludeSystem -I . -I tests \
    --suppress='constParameterCallback:bench/*' --suppress=normalCheckLevelMaxBranches \
    math scene app platform harness tests bench tools
echo "analysis: clean"
