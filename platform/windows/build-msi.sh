#!/bin/bash
# Builds the Windows installer with wixl from quatview.wxs, beside this script.
# Usage: platform/windows/build-msi.sh FOLDER VERSION MSI: FOLDER holds
# quatview.exe, README.md and LICENSE (the Windows zip's folder). The same
# files, version and SOURCE_DATE_EPOCH give the same bytes: the files and every time in
# the package are SOURCE_DATE_EPOCH, and its codes are derived from the
# version (the product) and from that and the time (the package itself).
set -euo pipefail
files=$(realpath "$1")
version=$2
msi=$(realpath -m "$3")
cd "$(dirname "$0")/../.."
wxs=$PWD/platform/windows/quatview.wxs
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}

# Name-based codes in the product's own namespace, its UpgradeCode.
upgradeCode=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$wxs")
code() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgradeCode" "$1"; }
productCode=$(code "product $version")
packageCode=$(code "package $version $epoch")

# wixl takes its sources relative to the folder it runs in; the cabinet
# keeps each file's time.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$files"/quatview.exe "$files"/README.md "$files"/LICENSE "$stage"/
cp platform/windows/quatview.ico "$stage"/
find "$stage" -type f -exec touch -d "@$epoch" {} +
# wixl and msibuild write the summary's times from the clock, held still at
# the epoch (faketime reads that as local time, so UTC); msibuild then
# replaces the revision code that wixl draws at random.
at=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
(cd "$stage" && TZ=UTC faketime -f "$at" wixl -a x64 -D Version="$version" -D ProductCode="{$productCode}" \
    -D Files=. -D Icon=quatview.ico -o quatview.msi "$wxs")
TZ=UTC faketime -f "$at" msibuild "$stage/quatview.msi" \
    -s "quatview $version installer" "The quatview authors" "x64;1033" "{$packageCode}"
mv "$stage/quatview.msi" "$msi"
