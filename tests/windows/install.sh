#!/bin/bash
# The Windows installer under Wine, as a user meets it, in the prefix named
# by WINEPREFIX, with a HOME of its own, on the display named by DISPLAY.
#   tests/windows/install.sh install MSI PROGRAM ICO
#     makes the prefix, installs the package silently and checks what it
#     put where: the files (PROGRAM is the zip's quatview.exe), the entry in
#     Apps with its icon (ICO), and the Start-menu shortcut, started as a
#     user starts it.
#   tests/windows/install.sh upgrade MSI PROGRAM BUILD-MSI WORK
#     builds a higher version with BUILD-MSI into WORK and installs it over
#     the first, tries the first again, then uninstalls: nothing of ours may
#     be left in the prefix or in HOME.
set -euo pipefail
. "$(dirname "$0")/../../lib/errors.sh"
step=$1
msi=$2
program=$3
installed="$WINEPREFIX/drive_c/Program Files/quatview"
title='C:\Program Files\quatview\quatview.exe'
uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Wine's menu builder would write menus and desktop entries into HOME.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
# A property of a package, from its Property table.
property() {
    local table
    table=$(msiinfo export "$1" Property 2>&1) || { echo "FAIL: msiinfo export $1 Property: $table" >&2; return 1; }
    tr -d '\r' <<<"$table" | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}
# msiexec's status: Unix keeps its low 8 bits, so 1603 reads as 67.
msiexec() {
    local status=0
    timeout 300 wine msiexec "$@" || status=$?
    # Once Wine's server has ended, it has saved the registry to the prefix.
    timeout 300 wineserver -w || { echo "FAIL: Wine's server did not end after msiexec $*" >&2; return 1; }
    return "$status"
}
# Prints, for each subkey of the HKLM key KEY whose value NAME is quatview,
# the subkey's name and the values asked for. Read from the registry that
# Wine's server saved in the prefix (system.reg: HKLM, the 64-bit view,
# where a 64-bit package registers), not through `wine reg query`: under
# load, starting Wine again for a query now and then failed to start reg
# at all ("ShellExecuteEx failed: Internal error").
keysNamed() {
    local key=${1#HKLM\\} name=$2
    shift 2
    [ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: $WINEPREFIX holds no registry (system.reg)" >&2; return 1; }
    # The file names each key in brackets, its backslashes doubled, and
    # each string value as "NAME"="VALUE", escaped the same way.
    KEY=$key awk -v name="$name" -v wanted="$*" '
        function unescape(s) { gsub(/\\\\/, "\\", s); gsub(/\\"/, "\"", s); return s }
        function flush() { if (values[name] == "quatview") { line = subkey; for (i = 1; i <= n; i++) line = line " " values[w[i]]; print line } }
        BEGIN { n = split(wanted, w, " "); key = ENVIRON["KEY"] }
        /^\[/ {
            flush(); delete values; subkey = ""
            path = unescape(substr($0, 2, index($0, "] ") - 2))
            if (index(path, key "\\") == 1 && index(substr(path, length(key) + 2), "\\") == 0) subkey = substr(path, length(key) + 2)
            next
        }
        subkey != "" && /^"[^"]*"="/ { split($0, parts, "\"=\""); values[substr(parts[1], 2)] = unescape(substr($0, length(parts[1]) + 4, length($0) - length(parts[1]) - 4)) }
        END { flush() }' "$WINEPREFIX/system.reg"
}
# Each Apps entry of ours, as "CODE VERSION PUBLISHER".
entries() { keysNamed "$uninstallKey" DisplayName DisplayVersion Publisher; }
checkFiles() {
    for file in quatview.exe README.md LICENSE; do
        [ -f "$installed/$file" ] || fail "$installed/$file is missing"
    done
    cmp -s "$program" "$installed/quatview.exe" || fail "the installed quatview.exe is not the zip's"
}

code=$(property "$msi" ProductCode)
version=$(property "$msi" ProductVersion)
case $step in
install)
    ico=$4
    # As in setup.sh: an earlier run's server, still running there, first.
    if [ -d "$WINEPREFIX" ]; then
        timeout 60 wineserver -k 2>/dev/null || true
        timeout 300 wineserver -w
    fi
    rm -rf "$WINEPREFIX" "$HOME"
    mkdir -p "$HOME"
    timeout 300 wineboot -i 2>/dev/null || { echo "wineboot did not make the prefix" >&2; exit 1; }
    timeout 60 wineserver -w
    # Per machine: on Windows the files go to Program Files and the shortcut
    # to every user's Start menu.
    [ "$(property "$msi" ALLUSERS)" = 1 ] || fail "the package does not set ALLUSERS=1"
    msiexec /i "$msi" /qn || { echo "FAIL: msiexec /i $msi /qn ended with status $?" >&2; exit 1; }
    checkFiles
    seen=$(entries)
    [ "$seen" = "$code $version The quatview authors" ] ||
        fail "Apps should list quatview $version by The quatview authors once, as $code; it lists: ${seen:-nothing}"
    # The entry's icon, which Windows Installer keeps for Apps.
    icon=$(keysNamed 'HKLM\Software\Classes\Installer\Products' ProductName ProductIcon | cut -d' ' -f2-)
    iconFile=$(winepath -u "${icon:-none}" 2>/dev/null || true)
    if [ -z "$icon" ] || ! cmp -s "$ico" "$iconFile"; then
        fail "the Apps entry's icon (${icon:-none}) is not the program's"
    fi
    # Wine puts the shortcut in the user's Start menu, whatever ALLUSERS says.
    shortcuts=$(find "$WINEPREFIX/drive_c" -iname '*.lnk' -ipath '*/Start Menu/Programs/*' | grep -i quatview || true)
    if [ "$(echo "$shortcuts" | grep -c .)" -ne 1 ]; then
        fail "there should be one quatview shortcut in a Start menu; found: ${shortcuts:-none}"
    else
        # A shortcut holds its paths in UTF-16.
        strings -a -el "$shortcuts" | grep -F "$icon" >/dev/null || fail "the shortcut does not show the program's icon ($icon)"
        # Started as a user starts it: it opens the installed program, and no console.
        timeout 60 wine start /unix "$shortcuts"
        deadline=$((SECONDS + 120))
        # Not grep -q: xwininfo, cut short, would fail the pipe.
        until xwininfo -root -tree | grep -F "\"$title\": (\"quatview.exe\"" >/dev/null; do
            [ "$SECONDS" -lt "$deadline" ] || { fail "the shortcut did not open a window titled $title"; break; }
            sleep 0.1
        done
        if xwininfo -root -tree | grep -F "\"$title\": (\"conhost.exe\"" >/dev/null; then
            fail "the program opened a console window beside its own"
        fi
        timeout 60 wineserver -k || true
    fi
    ;;
upgrade)
    buildMsi=$4
    work=$5
    IFS=. read -r major minor patch <<<"$version"
    newer=$major.$minor.$((patch + 1))
    mkdir -p "$work"
    "$buildMsi" "$(dirname "$program")" "$newer" "$work/quatview-$newer.msi"
    newCode=$(property "$work/quatview-$newer.msi" ProductCode)
    msiexec /i "$work/quatview-$newer.msi" /qn || fail "installing $newer over $version ended with status $?"
    checkFiles
    seen=$(entries)
    [ "$seen" = "$newCode $newer The quatview authors" ] || fail "after the upgrade Apps should list only $newer; it lists: $seen"

    # The older package refuses, with the package's message. Wine's log
    # records the newer product it found, not the message's text.
    log=$work/downgrade.log
    rm -f "$log"
    status=0
    msiexec /i "$msi" /qn /l*v "$(winepath -w "$log")" || status=$?
    [ "$status" -eq $((1603 % 256)) ] || fail "installing $version over $newer should fail with 1603 (67 here); it gave $status"
    grep -aqF "WIX_DOWNGRADE_DETECTED = $newCode" "$log" 2>/dev/null ||
        fail "the log ($log) does not record the newer product $newCode"
    msiinfo export "$msi" LaunchCondition | tr -d '\r' |
        grep -qxF "NOT WIX_DOWNGRADE_DETECTED	A newer version of quatview is already installed." ||
        fail "the package has no message for a downgrade"
    seen=$(entries)
    [ "$seen" = "$newCode $newer The quatview authors" ] || fail "after the refused downgrade Apps should list only $newer; it lists: $seen"

    msiexec /x "$work/quatview-$newer.msi" /qn || fail "uninstalling ended with status $?"
    left=$(find "$WINEPREFIX/drive_c" -iname '*quatview*')
    [ -z "$left" ] || fail "uninstalling left: $left"
    left=$(grep -il -e quatview -e "${code//[{\}]/}" -e "${newCode//[{\}]/}" "$WINEPREFIX"/*.reg || true)
    [ -z "$left" ] || fail "uninstalling left registry entries in: $left"
    left=$(find "$HOME" -mindepth 1)
    [ -z "$left" ] || fail "HOME holds: $left"
    ;;
*)
    echo "usage: $0 install|upgrade MSI PROGRAM ..." >&2
    exit 2
    ;;
esac
[ "$failed" -eq 0 ] && echo "$step: passed"
exit "$failed"
