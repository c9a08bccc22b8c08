#!/bin/bash
# Builds and runs the whole test suite, as one graph that CTest runs: the
# tests with GCC and warnings as errors, from the unit tests to the Windows
# program and its installer under Wine and the web page in Chromium,
# Firefox and WebKitGTK; and every other proof as a stage (tests/stages):
# the release packages, checked by lintian and rebuilt to the same bytes
# under reprotest's variations; the tests again with Clang under
# AddressSanitizer and UndefinedBehaviorSanitizer; the Debian package on a
# fresh Debian, under piuparts and by its own autopkgtest, and installed,
# upgraded and tampered with through its signed APT repository; the static
# analysis and a bounded fuzzing run. As root on a supported Debian release,
# the same for every other supported release in a fresh root of its own
# with no locale set, each release's package on the others, the upgrade
# from one to the next, and the same upstream tarball in every release's
# source package. On amd64 the machine's release is also proven on arm64,
# under emulation: its arm64 packages cross-built and rebuilt in a second
# root, the tests cross-built against arm64's libraries and run in a third,
# the package installed in an arm64 root from the APT repository.
# The fast tests start at once; each stage starts as soon as what it needs
# is built. At the end, a table of the stages, then CTest's own summary.
# The window tests start X servers of their own; no display is needed.
# Usage: scripts/test.sh [--this-release] [--arm64-everywhere | --no-arm64] [--stage NAME]
#   --this-release: the machine's own release only;
#   --arm64-everywhere: the arm64 steps on every release, not on this one only;
#   --no-arm64: none of them;
#   --stage NAME: that stage alone (or every test whose name matches the
#     regular expression NAME), with what it needs first.
set -euo pipefail
# In a bare environment (env -i) PATH is bash's own default, which bash does
# not export: CMake, started without it, cannot find its own modules.
export PATH
cd "$(dirname "$0")/.."
# As root, the run lives in namespaces of its own, and leaves nothing
# however it ends.
. lib/namespaces.sh
ownNamespaces QUATVIEW_OWN_NAMESPACES "$PWD/scripts/test.sh" "$@"
usage="usage: $0 [--this-release] [--arm64-everywhere | --no-arm64] [--stage NAME]"
releases=all
arm64=here
only=""
while [ $# -gt 0 ]; do
    case $1 in
        --this-release) releases=this ;;
        --arm64-everywhere) arm64=everywhere ;;
        --no-arm64) arm64=none ;;
        --stage) only=${2:?$usage}; shift ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
    shift
done

scripts/deps.sh test
. lib/presets.sh
build=$PWD/$(presetDir test)
jobs=$(nproc)
if [ -n "${QUATVIEW_OWN_NAMESPACES:-}" ]; then
    # What the run writes to /tmp (piuparts' roots, the browsers' profiles)
    # goes into the clone, and goes with it.
    rm -rf --one-file-system build-tmp
    install -d -m 1777 build-tmp
    mount --bind "$PWD/build-tmp" /tmp
fi
if [ "$(id -u)" -eq 0 ]; then
    # Every fresh root of a kind is a layer over one made for this run, or
    # for the run that this one runs in (tests/release/test-release.sh),
    # and every root fetches its packages through one cache.
    . lib/debian.sh
    cleanUp='stopAptProxy; rm -rf --one-file-system build-apt-cache'
    if [ -z "${QUATVIEW_ROOT_CACHE:-}" ]; then
        export QUATVIEW_ROOT_CACHE=$PWD/build-roots
        rm -rf --one-file-system "$QUATVIEW_ROOT_CACHE"
        cleanUp+='; rm -rf --one-file-system "$QUATVIEW_ROOT_CACHE"'
    fi
    trap "$cleanUp" EXIT
    rm -rf --one-file-system build-apt-cache
    startAptProxy "$PWD/build-apt-cache"
fi

# The stages that compile or boot a root each use every core: a third of
# the cores' worth of them at once, at least 3 (docs/testing.md).
heavy=$((jobs / 3 > 3 ? jobs / 3 : 3))
cmake --preset test -DQUATVIEW_STAGE_RELEASES="$releases" -DQUATVIEW_STAGE_ARM64="$arm64" -DQUATVIEW_HEAVY_STAGES="$heavy" >/dev/null
cmake --build --preset test -j "$jobs"

# Twice as many tests as cores, as most of them wait on a window, a root's
# apt or a download most of the time; the heavy stages are bounded apart.
filter=()
[ -n "$only" ] && filter=(-R "$only")
log=$build/stages.log
rm -f "$build/stages.xml"
# CTest's closing lines are held back until the table is printed. A failed
# stage's output may hold such lines of a build's own tests: only the last
# are CTest's, and a line that goes on with the run lets the held ones out.
closing='^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$'
progress='^ *([0-9]+/[0-9]+ )?Test +#[0-9]+:|^ +Start +[0-9]+:'
# In bash, a line at a time as it comes (mawk reads a pipe a block at a time).
holdClosing() {
    local line held=""
    while IFS= read -r line; do
        if [[ $line =~ $closing ]]; then
            printf '%s' "$held"
            held=$line$'\n'
        elif [ -n "$held" ] && [[ $line =~ $progress ]]; then
            printf '%s%s\n' "$held" "$line"
            held=""
        elif [ -n "$held" ]; then
            held+=$line$'\n'
        else
            printf '%s\n' "$line"
        fi
    done
}
set +e
ctest --preset stages -j $((2 * jobs + 2)) --test-output-size-failed 200000 --test-output-truncation middle \
    --output-junit "$build/stages.xml" "${filter[@]}" 2>&1 |
    tee "$log" | holdClosing
status=${PIPESTATUS[0]}
set -e
# The table, then CTest's closing lines, which say that the tests ran.
if [ -f "$build/stages.xml" ]; then
    ctest --test-dir "$build" --show-only=json-v1 "${filter[@]}" >"$build/stages.json"
    python3 tests/stages/table.py "$build/stages.xml" "$build/stages.json"
fi
awk -v closing="$closing" '$0 ~ closing { start = NR } { line[NR] = $0 }
    END { for (i = start; start && i <= NR; ++i) print line[i] }' "$log"
exit "$status"
