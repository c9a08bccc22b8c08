#!/bin/bash
# Builds and runs the whole test suite: the release packages, checked by
# lintian; the tests with GCC and warnings as errors, the Windows program
# under Wine among them; the tests again with Clang under AddressSanitizer
# and UndefinedBehaviorSanitizer; the Debian package on a fresh Debian; the
# static analysis and a bounded fuzzing run. The window tests start X
# servers of their own; no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
jobs=$(nproc)

echo "== release packages"
scripts/package.sh build-package/dist
# Errors and warnings fail; what lintian merely informs of is shown.
lintian --fail-on error,warning --info build-package/dist/*.deb
windowsZip=$(realpath build-package/dist/quatview-*-windows-x86_64.zip)

echo "== tests"
cmake -S . -B build-test -DQUATVIEW_WERROR=ON -DQUATVIEW_TESTS=ON -DQUATVIEW_BENCH=ON \
    -DQUATVIEW_WINDOWS_ZIP="$windowsZip" >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-asan -DQUATVIEW_WERROR=ON -DQUATVIEW_SANITIZE=ON -DQUATVIEW_TESTS=ON \
    -DQUATVIEW_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -j "$jobs" --output-on-failure

echo "== the package on a fresh Debian 12"
if [ "$(id -u)" -eq 0 ]; then
    scripts/clean-install.sh build-package/dist/quatview_*_amd64.deb
else
    echo "skipped: making a fresh Debian needs root (sudo scripts/clean-install.sh)"
fi

echo "== static analysis"
scripts/analyse.sh

echo "== fuzzing the drag arithmetic"
scripts/fuzz.sh "${QUATVIEW_FUZZ_SECONDS:-60}"

if [ "${CI:-}" = true ]; then
    echo "== the source tree is as the clone had it"
    changed=$(git status --porcelain)
    if [ -n "$changed" ]; then
        echo "the run changed the source tree:" >&2
        echo "$changed" >&2
        exit 1
    fi
fi
