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
# msiexec's status: Unix keeps its low 8 bits, so 1603 reads as 67. It
# returns once the package is installed or removed. What Wine printed, its
# errors let through, is kept for a wrong status to show (msiexecSaid): an
# msiexec that ended early, writing no log, has nothing else to say why.
# (Debian's wine prints a hint about 32-bit Wine unless WINEDEBUG starts
# with -all.)
said=$(mktemp)
trap 'rm -f "$said"' EXIT
msiexec() { WINEDEBUG=-all,err+all timeout 300 wine msiexec "$@" >"$said" 2>&1; }
msiexecSaid() {
    if [ -s "$said" ]; then
        printf '; Wine printed:\n'
        tr -d '\r' <"$said"
    else
        echo "; Wine printed nothing"
    fi
}
# Reads Wine's `reg query KEY /s` and prints, for each subkey whose value
# NAME is quatview, the subkey's name and the values asked for.
keysNamed() {
    local key=$1 name=$2 listing
    shift 2
    # The 64-bit view, where a 64-bit package registers, whichever reg.exe
    # runs. reg says why it failed on standard output, so that is kept.
    # Under load Wine's launcher still fails, now and then, to start reg.exe
    # at all ("Application could not be started"), its server running (seen
    # once in about a dozen runs of the whole suite on 2 cores); that
    # failure of Wine's, and only that, is tried once more, saying so.
    local status=0
    listing=$(timeout 60 wine reg query "$key" /s /reg:64 2>&1) || status=$?
    if [ "$status" -ne 0 ] && grep -qF "Application could not be started" <<<"$listing"; then
        echo "note: Wine could not start reg.exe ($(tr -d '\r' <<<"$listing" | head -1)); starting it again" >&2
        status=0
        listing=$(timeout 60 wine reg query "$key" /s /reg:64 2>&1) || status=$?
    fi
    [ "$status" -eq 0 ] ||
        { echo "FAIL: wine reg query $key /s /reg:64 ended with status $status: $listing" >&2; return 1; }
    tr -d '\r' <<<"$listing" | awk -v name="$name" -v wanted="$*" '
        function flush() { if (values[name] == "quatview") { line = subkey; for (i = 1; i <= n; i++) line = line " " values[w[i]]; print line } }
        BEGIN { n = split(wanted, w, " ") }
        /^HKEY/ { flush(); delete values; k = split($0, parts, "\\"); subkey = parts[k]; next }
        /REG_/ { values[$1] = substr($0, index($0, $2) + length($2) + 4) }
        END { flush() }'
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
    timeout 300 wineserver -w
    # As with-wine.sh does for a prefix that exists: one server, kept
    # running, for every Wine command from here on.
    timeout 60 wineserver -p
    # Per machine: on Windows the files go to Program Files and the shortcut
    # to every user's Start menu.
    [ "$(property "$msi" ALLUSERS)" = 1 ] || fail "the package does not set ALLUSERS=1"
    msiexec /i "$msi" /qn || { echo "FAIL: msiexec /i $msi /qn ended with status $?$(msiexecSaid)" >&2; exit 1; }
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
    msiexec /i "$work/quatview-$newer.msi" /qn || fail "installing $newer over $version ended with status $?$(msiexecSaid)"
    checkFiles
    seen=$(entries)
    [ "$seen" = "$newCode $newer The quatview authors" ] || fail "after the upgrade Apps should list only $newer; it lists: $seen"

    # The older package refuses, with the package's message. Wine's log
    # records the newer product it found, not the message's text.
    log=$work/downgrade.log
    rm -f "$log"
    # winepath is a Wine program too: what it printed is the path, or why
    # it did not start.
    windowsLog=$(timeout 60 winepath -w "$log") ||
        { echo "FAIL: winepath -w $log ended with status $?: $windowsLog" >&2; exit 1; }
    status=0
    msiexec /i "$msi" /qn /l*v "$windowsLog" || status=$?
    [ "$status" -eq $((1603 % 256)) ] ||
        fail "installing $version over $newer should fail with 1603 (67 here); it gave $status$(msiexecSaid)"
    grep -aqF "WIX_DOWNGRADE_DETECTED = $newCode" "$log" 2>/dev/null ||
        fail "the log ($log) does not record the newer product $newCode"
    msiinfo export "$msi" LaunchCondition | tr -d '\r' |
        grep -qxF "NOT WIX_DOWNGRADE_DETECTED	A newer version of quatview is already installed." ||
        fail "the package has no message for a downgrade"
    seen=$(entries)
    [ "$seen" = "$newCode $newer The quatview authors" ] || fail "after the refused downgrade Apps should list only $newer; it lists: $seen"

    msiexec /x "$work/quatview-$newer.msi" /qn || fail "uninstalling ended with status $?$(msiexecSaid)"
    left=$(find "$WINEPREFIX/drive_c" -iname '*quatview*')
    [ -z "$left" ] || fail "uninstalling left: $left"
    # The registry's files, as the server saves them when it is stopped.
    timeout 60 wineserver -k
    timeout 300 wineserver -w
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
