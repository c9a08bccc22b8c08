#!/bin/bash
# Builds and runs the whole test suite: the release packages, checked by
# lintian and rebuilt to the same bytes under reprotest's variations; the
# tests with GCC and warnings as errors, the Windows program and its
# installer under Wine and the web page in Chromium, Firefox and WebKitGTK
# among them; the tests again with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer; the Debian package on a fresh Debian, under
# piuparts and by its own autopkgtest; the static analysis and a bounded
# fuzzing run. Then, as root on a supported Debian release, the same for
# every other supported release in a fresh root of its own with no locale
# set, each release's package on the others, the upgrade from one to the
# next, and the same upstream tarball in every release's source package.
# On amd64 the machine's release is also proven on arm64, under emulation:
# its arm64 packages built in an arm64 root and rebuilt in a second one,
# the tests run in a third, the package installed in a fourth.
# The window tests start X servers of their own; no display is needed.
# Usage: scripts/test.sh [--this-release] [--arm64-everywhere | --no-arm64]
#   --this-release: the machine's own release only;
#   --arm64-everywhere: the arm64 steps on every release, not on this one only;
#   --no-arm64: none of them.
set -euo pipefail
cd "$(dirname "$0")/.."
thisReleaseOnly=""
arm64=here
for option in "$@"; do
    case $option in
        --this-release) thisReleaseOnly=yes ;;
        --arm64-everywhere) arm64=everywhere ;;
        --no-arm64) arm64="" ;;
        *) echo "usage: $0 [--this-release] [--arm64-everywhere | --no-arm64]" >&2; exit 2 ;;
    esac
done

scripts/deps.sh test
. lib/debian.sh
jobs=$(nproc)
release=$(machineRelease)
# Whether this machine runs one of the releases that lib/releases lists.
supported=$(releaseField "$release" 2 >/dev/null 2>&1 && echo yes || true)
arch=$(dpkg --print-architecture)
if [ "$(id -u)" -eq 0 ]; then
    # Every fresh root of a kind is a copy of one bootstrapped for this run.
    export QUATVIEW_ROOT_CACHE=$PWD/build-roots
    rm -rf --one-file-system "$QUATVIEW_ROOT_CACHE"
    trap 'rm -rf --one-file-system "$QUATVIEW_ROOT_CACHE"' EXIT
fi

# Whether the arm64 steps run, or why not.
otherArch=""
if [ "$arch" != amd64 ]; then
    noArm64="this machine is $arch: its own packages are built and tested natively"
elif [ -z "$arm64" ]; then
    noArm64="--no-arm64 was given (the test command runs them on its machine's release alone, unless given --arm64-everywhere)"
elif [ "$(id -u)" -ne 0 ]; then
    noArm64="they run in fresh arm64 roots made by debootstrap, which needs root"
elif [ -z "$supported" ]; then
    noArm64="this machine does not run one of the Debian releases in lib/releases"
elif noArm64=$(runsArch arm64); then
    otherArch=arm64
else
    noArm64="this machine cannot run arm64 programs: $noArm64"
fi

echo "== release packages"
# The build's own tests run below with the rest of the suite, and within
# dpkg-buildpackage on each release's fresh root (tests/release/test-release.sh).
DEB_BUILD_OPTIONS=nocheck scripts/package.sh ${otherArch:+--arch "$otherArch"} build-package/dist
# Errors and warnings fail; what lintian merely informs of is shown, in one
# language. Its temporary files, which it leaves behind, stay in the build folder.
mkdir -p build-package/tmp
# It checks each build's .changes: the source package and the binary ones.
TMPDIR=$PWD/build-package/tmp LC_ALL=C.UTF-8 lintian --fail-on error,warning --info build-package/dist/*.changes
deb=$(echo build-package/dist/quatview_*_"$arch".deb)
windowsZip=""
windowsMsi=""
if [ "$arch" = amd64 ]; then
    windowsZip=$(realpath build-package/dist/quatview-*-windows-x86_64.zip)
    windowsMsi=$(realpath build-package/dist/quatview-*-windows-x86_64.msi)
else
    echo "skipped: the Windows program's tests, as Wine runs an x86-64 program only on amd64 (this machine is $arch)"
fi
webZip=$(realpath build-package/dist/quatview-*-web.zip)
echo "== the release packages, rebuilt elsewhere to the same bytes"
tests/release/check-rebuild.sh build-package/dist

echo "== tests"
cmake --preset test \
    -DQUATVIEW_WINDOWS_ZIP="$windowsZip" -DQUATVIEW_WINDOWS_MSI="$windowsMsi" -DQUATVIEW_WEB_ZIP="$webZip" >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -j "$jobs" --output-on-failure

echo "== the package on a fresh Debian ${release:-of this release}"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making a fresh Debian needs root (sudo tests/release/clean-install.sh $release $deb)"
elif [ -z "$supported" ]; then
    echo "skipped: this machine does not run one of the Debian releases in lib/releases"
else
    tests/release/clean-install.sh "$release" "$deb"
    tests/release/piuparts.sh "$release" "$deb"
    tests/release/autopkgtest.sh "$release" build-package/dist
fi

echo "== arm64, under emulation"
if [ -n "$otherArch" ]; then
    tests/release/test-arch.sh "$otherArch" build-package/dist
else
    echo "skipped: the arm64 packages and their tests, as $noArm64"
fi

echo "== static analysis"
scripts/analyse.sh

echo "== fuzzing the drag arithmetic"
scripts/fuzz.sh "${QUATVIEW_FUZZ_SECONDS:-60}"

if [ -z "$thisReleaseOnly" ]; then
    echo "== the other Debian releases"
    if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: the other releases run in fresh roots made by debootstrap, which needs root"
    elif [ -z "$supported" ]; then
        echo "skipped: the other releases are proven from one of those in lib/releases" \
            "($(supportedReleases | sed 's/^/Debian /' | paste -sd, -)), and this machine runs" \
            "$(. /etc/os-release && echo "${PRETTY_NAME:-another system}")"
    else
        # The packages of every release, this machine's among them.
        declare -A packages=([$release]=$deb)
        for other in $(supportedReleases); do
            [ "$other" = "$release" ] && continue
            tests/release/test-release.sh "$other" $([ "$arm64" = everywhere ] && echo --arm64)
            packages[$other]=$(echo build-releases/debian"$other"/dist/quatview_*_"$arch".deb)
        done
        # Every release's source package is of the same upstream tarball.
        for other in $(supportedReleases); do
            [ "$other" = "$release" ] && continue
            orig=$(basename build-package/dist/quatview_*.orig.tar.gz)
            cmp build-package/dist/"$orig" build-releases/debian"$other"/dist/"$orig" ||
                { echo "Debian $other made another $orig than Debian $release" >&2; exit 1; }
            echo "the same $orig on Debian $release and Debian $other"
        done
        # A newcomer's first command on a fresh root of this machine's release too.
        tests/release/test-release.sh "$release" --run-only
        # An older release's package installs and runs on a newer release, and
        # so does the newer one's after an upgrade of Debian with the older
        # one installed; a newer release's package is refused by an older one.
        for built in $(supportedReleases); do
            for target in $(supportedReleases); do
                if [ "$built" -lt "$target" ]; then
                    tests/release/clean-install.sh "$target" "${packages[$built]}"
                    # A user who upgrades Debian: the older release with its
                    # package, upgraded, then the newer release's package.
                    tests/release/clean-install.sh "$target" "${packages[$target]}" --upgrade-from "$built" "${packages[$built]}"
                    tests/release/piuparts.sh "$target" "${packages[$target]}" --upgrade-from "$built" "${packages[$built]}"
                elif [ "$built" -gt "$target" ]; then
                    tests/release/clean-install.sh "$target" "${packages[$built]}" --refused
                fi
            done
        done
    fi
fi

if [ "${CI:-}" = true ]; then
    echo "== the source tree is as the clone had it"
    changed=$(git status --porcelain)
    if [ -n "$changed" ]; then
        echo "the run changed the source tree:" >&2
        echo "$changed" >&2
        exit 1
    fi
fi
