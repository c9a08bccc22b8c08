#!/bin/bash
# Proves that the release packages can be rebuilt to the same bytes: copies
# the tree's files to another folder, builds the packages there with
# scripts/package.sh, later and under another path, and compares every file
# with those in the folder given. On a difference it shows diffoscope's
# report of it and fails.
# Usage: scripts/check-rebuild.sh DIST (packages made by scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
first=$(realpath "${1:?usage: $0 DIST}")

scripts/deps.sh test
work=$PWD/build-rebuild
rm -rf "$work"
mkdir -p "$work/elsewhere/quatview"
git ls-files -z | tar --null -T - -cf - | tar -x -C "$work/elsewhere/quatview"
# The same time for both builds: a copy has no history to take it from.
SOURCE_DATE_EPOCH=$(sed -n 's/^Source-Date-Epoch: //p' "$first/BUILDINFO") \
    "$work/elsewhere/quatview/scripts/package.sh" "$work/dist" >/dev/null

differing=()
while read -r name; do
    if ! cmp -s "$first/$name" "$work/dist/$name"; then
        differing+=("$name")
    fi
done < <( (ls "$first"; ls "$work/dist") | LC_ALL=C sort -u)
if [ ${#differing[@]} -ne 0 ]; then
    for name in "${differing[@]}"; do
        echo "== $name differs between $first and $work/dist" >&2
        if [ -e "$first/$name" ] && [ -e "$work/dist/$name" ]; then
            diffoscope --text - "$first/$name" "$work/dist/$name" >&2 || true
        else
            echo "only one of the two builds made it" >&2
        fi
    done
    exit 1
fi
(cd "$first" && sha256sum --quiet -c SHA256SUMS)
echo "rebuilt to the same bytes: $(ls "$first" | paste -sd' ' -)"
rm -rf "$work"
