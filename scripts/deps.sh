#!/bin/bash
# Makes sure the Debian packages that a step needs are installed: as root it
# installs what is missing, otherwise it prints the one line to run and fails.
# With --list, it prints the packages that the steps need, one a line, and
# installs nothing (as the roots that are made with them take them). With
# --cross ARCH, they are those to build for ARCH with Debian's cross
# compiler: the libraries of ARCH (name:ARCH), the rest of this machine's.
# Usage: scripts/deps.sh [--list] [--cross ARCH] STEP... (run|deb|web|package|repository|version|release|roots|check|load|test|docs)
set -euo pipefail
listOnly=""
cross=""
if [ "${1:-}" = --list ]; then
    listOnly=yes
    shift
fi
if [ "${1:-}" = --cross ]; then
    cross=${2:?usage: $0 [--list] --cross ARCH STEP...}
    shift 2
fi
[ $# -gt 0 ] || set -- ""

# What the program and its tests are built against and load: of the target
# architecture in a cross build (--cross).
buildLibraries=(libglut-dev libglu1-mesa-dev libgl-dev libx11-dev libxi-dev libgl1-mesa-dri)
checkLibraries=(libgtest-dev libxtst-dev libpng-dev)
# The window's icon is compiled in from data/icons through netpbm's pngtopam.
build=(cmake make g++ pkg-config netpbm "${buildLibraries[@]}")
# The Windows zip, cross-built against freeglut from Debian's source package;
# its installer, built by wixl, with the clock held still by faketime.
windows=(zip xz-utils g++-mingw-w64-x86-64-posix wixl msitools faketime python3)
# A fresh Debian root, as another architecture's packages are built in, made
# by mmdebstrap, which asks arch-test whether a root of another
# architecture runs here.
roots=(mmdebstrap arch-test)
# Another architecture's programs, run in a Debian root of it through
# qemu-user, which Debian 13 packages whole as qemu-user-binfmt.
emulation=("${roots[@]}")
if [ "$(. /etc/os-release && echo "${VERSION_ID%%.*}")" -ge 13 ] 2>/dev/null; then
    emulation+=(qemu-user-binfmt)
else
    emulation+=(qemu-user-static)
fi
# The tests of the build itself, with nothing of Wine, the browsers or the packaging.
check=("${checkLibraries[@]}" xvfb xfonts-base desktop-file-utils appstream man-db)
# Every core kept busy while the window tests repeat (scripts/under-load.sh).
load=(stress-ng)
# The Debian package, built by debhelper, and the tarball; its build runs
# the tests of the build itself, unless DEB_BUILD_OPTIONS has nocheck.
deb=(dpkg-dev debhelper build-essential)
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] || deb+=("${check[@]}")
# The APT repository, indexed by apt-ftparchive and signed by GnuPG, whose
# agent holds the secret key.
repository=(apt-utils gpg gpg-agent)
# A new version's changelog entry, by Debian's dch.
version=(dpkg-dev devscripts libdistro-info-perl)
# A release: its repository, its downloads' signed checksums, its page made
# from the README's Markdown by Python-Markdown, and the web viewer unzipped.
release=("${repository[@]}" dpkg-dev python3 python3-markdown unzip)
# Node and npm count as present when their commands are, whichever package
# brought them (some systems have a Node.js with its own npm).
# The web page, built with Debian's Emscripten, its JavaScript through
# Closure Compiler from npm: a native program on amd64, elsewhere its Java
# build, which needs Java.
web=(cmake make emscripten)
command -v npm >/dev/null || web+=(npm)
if [ "$(dpkg --print-architecture)" != amd64 ]; then
    web+=(default-jre-headless)
fi
# Its tests drive Debian's Chromium, Firefox ESR and WebKitGTK (through
# WebKitWebDriver) from Node.js, with libraries from npm, which the web
# build already needs.
webTest=(chromium firefox-esr webkit2gtk-driver)
command -v node >/dev/null || webTest+=(nodejs)
test=("${check[@]}" libbenchmark-dev clang libclang-rt-dev llvm clang-tidy clang-format cppcheck valgrind
      git lintian autopkgtest openbox x11-utils unzip "${roots[@]}" patch diffoscope-minimal piuparts icoutils
      apt-cacher-ng "${release[@]}" "${version[@]}")
# Wine runs the x86-64 Windows program only on amd64; elsewhere its tests
# are skipped. There the arm64 packages are cross-built and tested under emulation.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
    test+=(wine wine64 "${emulation[@]}")
fi
# The rebuild check: reprotest, with what it only recommends but needs for
# its variations here (the time, the locales, the user, the order of a
# folder's entries, which disorderfs shuffles through FUSE).
test+=(reprotest faketime locales-all sudo disorderfs fuse3)
wanted=()
for step in "$@"; do
    case $step in
        run) wanted+=("${build[@]}") ;;
        deb) wanted+=("${build[@]}" "${deb[@]}") ;;
        web) wanted+=("${web[@]}") ;;
        package) wanted+=("${build[@]}" "${deb[@]}" "${windows[@]}" "${web[@]}") ;;
        repository) wanted+=("${repository[@]}") ;;
        version) wanted+=("${version[@]}") ;;
        release) wanted+=("${release[@]}") ;;
        roots) wanted+=("${roots[@]}") ;;
        check) wanted+=("${build[@]}" "${check[@]}") ;;
        load) wanted+=("${load[@]}") ;;
        test) wanted+=("${build[@]}" "${deb[@]}" "${windows[@]}" "${web[@]}" "${test[@]}" "${webTest[@]}") ;;
        docs) wanted+=("${build[@]}" "${test[@]}" imagemagick icoutils gnuplot-nox) ;;
        *) echo "usage: $0 [--list] run|deb|web|package|repository|version|release|roots|check|load|test|docs..." >&2; exit 2 ;;
    esac
done
if [ -n "$cross" ]; then
    libraries=" ${buildLibraries[*]} ${checkLibraries[*]} "
    compiler=g++-$(dpkg-architecture -a "$cross" -qDEB_HOST_GNU_TYPE 2>/dev/null | tr _ -)
    for i in "${!wanted[@]}"; do
        case $libraries in *" ${wanted[i]} "*) wanted[i]=${wanted[i]}:$cross ;; esac
        [ "${wanted[i]}" = g++ ] && wanted[i]=$compiler
        # What dpkg-buildpackage checks for before a cross build.
        [ "${wanted[i]}" = build-essential ] && wanted+=("crossbuild-essential-$cross")
    done
fi
if [ -n "$listOnly" ]; then
    printf '%s\n' "${wanted[@]}" | awk '!seen[$0]++'
    exit 0
fi

# Each package once, though several steps' lists may name it.
missing=()
declare -A named=()
for package in "${wanted[@]}"; do
    [ -n "${named[$package]:-}" ] && continue
    named[$package]=yes
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# ARCH's libraries install once dpkg knows of ARCH.
addArch=""
if [ -n "$cross" ] && ! dpkg --print-foreign-architectures | grep -qx "$cross"; then
    addArch=yes
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages; install them with:" >&2
    if [ -n "$addArch" ]; then
        echo "sudo dpkg --add-architecture $cross && sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    else
        echo "sudo apt-get install -y ${missing[*]}" >&2
    fi
    exit 1
fi
[ -z "$addArch" ] || dpkg --add-architecture "$cross"
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# apt's messages are read below, so in one language.
export LC_ALL=C.UTF-8
# On a freshly booted desktop the system's own updates often hold apt's
# locks for minutes. They are waited for, up to 30 minutes in all: dpkg's
# by apt itself (DPkg::Lock::Timeout), the lists' and the downloads', which
# that setting does not cover, by running apt again while it fails for a
# lock alone, before it has changed anything. What is waited for is shown.
deadline=$((SECONDS + 1800))
said=$(mktemp)
shown=$(mktemp)
trap 'rm -f "$said" "$shown"' EXIT
waitingApt() {
    local status lock waitingFor=""
    while true; do
        status=0
        # Of what apt prints as it goes, only its waits for dpkg's lock, and
        # on a failure its last lines, where dpkg says why (no space left).
        "$@" -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) 2>"$said" | tr '\r' '\n' |
            tee "$shown" | awk 'sub(/^Waiting for cache lock: Could not get lock /, "") && !seen[$0]++ { print "waiting for apt: " $0; fflush() }' >&2 || status=$?
        [ "$status" -eq 0 ] && { cat "$said" >&2; return 0; }
        lock=$(sed -n 's/^E: Could not get lock //p' "$said" | head -1)
        if [ -z "$lock" ] || [ "$SECONDS" -ge "$deadline" ]; then
            grep -v -e '^Waiting for cache lock' -e '^$' "$shown" | tail -20 >&2
            cat "$said" >&2
            return "$status"
        fi
        [ "$lock" = "$waitingFor" ] || echo "waiting for apt: $lock" >&2
        waitingFor=$lock
        sleep 5
    done
}
waitingApt apt-get update -qq
waitingApt apt-get install -y -q --no-install-recommends "${missing[@]}"
