#!/bin/bash
# Makes sure the Debian packages that a step needs are installed: as root it
# installs what is missing, otherwise it prints the one line to run and fails.
# Usage: scripts/deps.sh run|test
set -euo pipefail

build=(cmake make g++ pkg-config freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri)
case "${1:-}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev zlib1g-dev
                  clang libclang-rt-14-dev clang-tidy clang-format cppcheck valgrind xfonts-base) ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages; install them with:" >&2
    echo "sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
