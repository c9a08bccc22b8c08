#!/bin/bash
# Shows that the checks can fail: applies each deliberate fault kept in
# tests/faults to a scratch copy of the tree, builds that copy and runs the
# tests that the patch names ("Caught by:"), each of which must fail. A
# fault of the web build (web_ tests) goes into the web build only, so that
# the Linux build it is compared with stays sound; one of the web tests'
# own files (tests/, such as the page's budget lowered), into the tests,
# beside the page as it is. A fault of the packaging
# is caught by a script instead, named by its path, such as
# "tests/release/check-rebuild.sh build-package/dist", run in the faulty
# copy once it has made its packages, with the options of scripts/package.sh
# that the patch names ("Packaged with:"). A fault that a stage of the test
# command's graph catches ("Caught by stage:", such as apt_repository) is
# caught by that stage alone, run by CTest in the faulty copy, which is
# handed the packages that the stages here made (build-package/dist and the
# like) in place of the stages that make them. A patch may name the words
# that the failure must print ("Failing with:"), so that a check failing for
# another reason does not count. Not part of the test command, since it
# builds once per fault.
# Usage: scripts/show-faults.sh [FAULT.patch...] (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
. lib/archive.sh
[ $# -gt 0 ] || set -- tests/faults/*.patch
# What the packages were built from, when scripts/package.sh has run here:
# freeglut built for Windows and Closure Compiler installed, so that each
# faulty copy builds only the program.
inputs=$PWD/build-package/inputs
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
work=$PWD/build-faults
missed=()
# verdict STATUS CHECK LOG PATTERN: whether the check failed, as it must,
# with the lines of its log that say why, and the words the patch names.
verdict() {
    if [ "$1" -ne 0 ] && [ -n "$words" ] && ! grep -qF -- "$words" "$3"; then
        grep -E "$4" "$3" | head -8
        echo "NOT caught: $2 failed, but without \"$words\""
        missed+=("$name")
    elif [ "$1" -ne 0 ]; then
        grep -E "$4" "$3" | head -8
        [ -z "$words" ] || grep -F -- "$words" "$3" | head -2
        echo "caught: $2 failed${words:+, saying \"$words\"}"
    else
        echo "NOT caught: $2 passed"
        missed+=("$name")
    fi
}
for patch in "$@"; do
    name=$(basename "$patch" .patch)
    test=$(sed -n 's/^Caught by: //p' "$patch")
    words=$(sed -n 's/^Failing with: //p' "$patch")
    echo "== $name: $(sed -n 's/^The fault: //p' "$patch")"
    copy=$work/$name
    rm -rf "$copy"
    stage=$(sed -n 's/^Caught by stage: //p' "$patch")
    if [ -n "$stage" ]; then
        git clone -q --no-local . "$copy"
        patch -d "$copy" -p1 --quiet --forward <"$patch"
        for folder in build-package/dist build-arm64/dist build-releases/*/dist; do
            [ -d "$folder" ] || continue
            mkdir -p "$copy/$(dirname "$folder")"
            ln -s "$PWD/$folder" "$copy/$folder"
        done
        if [ ! -e "$copy/build-package/dist" ]; then
            echo "NOT shown: the stage $stage needs the packages; make them first with scripts/test.sh --stage '^packages\$'"
            missed+=("$name")
            continue
        fi
        cmake -S "$copy" --preset test >/dev/null
        status=0
        ctest --test-dir "$copy/$(. lib/presets.sh && presetDir test)" -R "^$stage\$" --fixture-exclude-setup '.*' \
            --output-on-failure >"$copy/$stage.log" 2>&1 || status=$?
        verdict "$status" "the stage $stage" "$copy/$stage.log" '^FAIL:|^E: |failed on Debian|^[a-z-]+: .* (succeeded|failed without)'
        continue
    fi
    # A check named by its path is a script; any other, a CTest entry.
    if [[ "$test" == */* ]]; then
        # A clone, whose history gives the packages their time.
        git clone -q --no-local . "$copy"
        patch -d "$copy" -p1 --quiet --forward <"$patch"
        packaging=$(sed -n 's/^Packaged with: //p' "$patch")
        # The faulty copy makes its packages; only the check may fail.
        if ! (cd "$copy" && scripts/package.sh $packaging build-package/dist) >"$copy/package.log" 2>&1; then
            tail -20 "$copy/package.log"
            echo "NOT shown: the faulty copy made no packages for $test to check"
            missed+=("$name")
            continue
        fi
        status=0
        (cd "$copy" && $test) >"$copy/test.log" 2>&1 || status=$?
        verdict "$status" "$test" "$copy/test.log" '^(│ )*├── |differ|rebuilt|error|failed'
        continue
    fi
    mkdir -p "$copy"
    git archive HEAD | tar -x -C "$copy"
    options=()
    if [[ "$test" == web_* ]]; then
        faulty=$copy-web
        rm -rf "$faulty"
        mkdir -p "$faulty"
        git archive HEAD | tar -x -C "$faulty"
        if grep -q '^+++ b/tests/' "$patch"; then
            patch -d "$copy" -p1 --quiet --forward <"$patch"
        else
            patch -d "$faulty" -p1 --quiet --forward <"$patch"
        fi
        closure=$([ -d "$inputs/closure" ] && echo "$inputs/closure" || true)
        (cd "$faulty" && QUATVIEW_CLOSURE_COMPILER=$closure webPackage build-web .)
        options=(-DQUATVIEW_WEB_ZIP="$faulty/$(webArchive).zip")
    else
        patch -d "$copy" -p1 --quiet --forward <"$patch"
    fi
    if [[ "$test" == windows_* ]]; then
        # The Windows program with the same fault, and its installer
        # holding the zip's files.
        if [ -e "$inputs/freeglut/source-version" ]; then
            mkdir -p "$copy/build-windows"
            cp -a "$inputs/freeglut" "$copy/build-windows/"
        fi
        (cd "$copy" && windowsPackages build-windows .)
        windows=$(windowsArchive)
        options=(-DQUATVIEW_WINDOWS_ZIP="$copy/$windows.zip" -DQUATVIEW_WINDOWS_MSI="$copy/$windows.msi")
    fi
    cmake -S "$copy" --preset check -B "$copy/build" "${options[@]}" >/dev/null
    cmake --build "$copy/build" -j "$(nproc)" >/dev/null 2>&1
    # Each test named must fail. The Windows and web entries need their
    # set-up first, which CTest adds itself.
    for one in $test; do
        status=0
        ctest --test-dir "$copy/build" -R "^$one\$" --output-on-failure >"$copy/$one.log" 2>&1 || status=$?
        verdict "$status" "$one" "$copy/$one.log" \
            'Failure|failed|FAIL:|Expected|no test was|memcheck found|kind>|not that of|pixels differ|never settled'
    done
done
if [ ${#missed[@]} -ne 0 ]; then
    echo "faults that no test caught: ${missed[*]}; their copies and logs are in $work" >&2
    exit 1
fi
rm -rf "$work"
echo "every fault was caught"
