#!/bin/bash
# Proves scripts/release.sh as a maintainer and a user meet it, from the
# packages the test command built (DIST..., one folder per build): in a
# clone of this tree with its changes committed as of its last commit's
# time, signed by a throwaway key made here, served on 127.0.0.1 only with
# the README's Content-Security-Policy and .wasm as application/wasm.
# - It refuses a release that is not one, each with its line, and leaves
#   the folder as it was: changes not committed, a version or a date that
#   CMakeLists.txt and debian/changelog do not share, an UNRELEASED entry,
#   packages of another version, SOURCE_DATE_EPOCH or upstream tarball, and
#   a version no newer than the folder's newest.
# - The same commit released twice gives the same bytes, but for the
#   signatures.
# - Each release's downloads verify by the README's lines, the fingerprint
#   filled in; a download changed by one byte fails its hash, and a changed
#   SHA256SUMS its signature.
# - In a fresh Debian of each release and architecture that the packages
#   are of (another architecture under emulation), the page's own Debian
#   lines install the first release, which runs; a newer version, set by
#   scripts/set-version.sh and repacked from the same packages, is released
#   over the folder, and apt upgrade brings it, which runs too, apt showing
#   both. The first release's downloads are then the same bytes, and every
#   suite and architecture lists both versions.
# - The page, in Chromium, Firefox and WebKitGTK (tests/web/home_test.mjs).
# Needs root (mmdebstrap, chroot), and the web tests' npm packages, which
# the test command installs first.
# Usage: tests/release/release-folder.sh DIST...
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/debian.sh
[ $# -ge 1 ] || { echo "usage: $0 DIST..." >&2; exit 2; }
work=$PWD/build-release-folder
. lib/signing.sh
gnupg=$(newGnupgHome)
tree=$work/tree
out=$work/www/quatview
server=""
stopServers() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    gpgconf --homedir "$gnupg" --kill gpg-agent 2>/dev/null || true
    rm -rf "$gnupg"
}
rootProof "$work" stopServers
# A release whose stage did not run here (--this-release) is left out.
dists=()
for dist in "$@"; do
    if [ -d "$dist" ]; then
        dists+=("$(realpath "$dist")")
    else
        echo "no packages in $dist, whose stage did not run here: released without them"
    fi
done
. lib/presets.sh
. lib/tree.sh
export LC_ALL=C.UTF-8
build=$(presetDir test)
buildPreset test installed_test
arch=$(dpkg --print-architecture)
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
mkdir -p "$work/www"

echo "== this tree, its changes committed as of its last commit's time"
git clone -q --no-local --no-checkout "$PWD" "$tree"
copyTree "$tree"
commit() {
    git -C "$tree" add -A
    git -C "$tree" diff --cached --quiet ||
        GIT_AUTHOR_DATE="@$epoch" GIT_COMMITTER_DATE="@$epoch" git -C "$tree" -c user.name=test -c user.email=test@example.org \
            commit -q -m "$1"
}
commit "The tree as the test command built it"
# Between releases the top entry may be UNRELEASED; here it is released.
sed -i '1s/) UNRELEASED;/) unstable;/' "$tree/debian/changelog"
commit "Released"
release() { SOURCE_DATE_EPOCH="" "$tree/scripts/release.sh" --gnupg-home "$gnupg" "$@"; }

echo "== a throwaway release key"
gpg --homedir "$gnupg" --batch --no-tty --passphrase '' --quick-gen-key 'quatview test release <release@example.org>' \
    ed25519 sign never 2>"$work/gpg.log" || { cat "$work/gpg.log" >&2; exit 1; }
key=$(gpg --homedir "$gnupg" --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')

echo "== served on 127.0.0.1 only, with the README's Content-Security-Policy"
policy=$(sed -n 's/^Content-Security-Policy: //p' README.md)
[ -n "$policy" ] || { echo "the README gives no Content-Security-Policy" >&2; exit 1; }
exec {served}< <(exec python3 -u - "$work/www" "$policy" 2>"$work/server.log" <<'SERVER'
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
    def end_headers(self):
        self.send_header("Content-Security-Policy", sys.argv[2])
        super().end_headers()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
print(f"port {server.server_address[1]}", flush=True)
server.serve_forever()
SERVER
)
server=$!
if ! read -r -t 60 line <&"$served" || ! [[ $line =~ port\ ([0-9]+) ]]; then
    cat "$work/server.log" >&2
    echo "the web server did not start: ${line:-it said nothing}" >&2
    exit 1
fi
url=http://127.0.0.1:${BASH_REMATCH[1]}/quatview
echo "at $url"

# refused WHAT PATTERN COMMAND...: COMMAND must fail with one line that
# PATTERN matches, and leave the release folder as it was.
snapshot() { (cd "$work/www" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum) 2>/dev/null || true; }
refused() {
    local what=$1 pattern=$2 before
    shift 2
    before=$(snapshot)
    if "$@" >"$work/refused.log" 2>&1; then
        cat "$work/refused.log" >&2
        echo "$what: the release was made" >&2
        return 1
    fi
    if [ "$(wc -l <"$work/refused.log")" -ne 1 ] || ! grep -Eq -- "$pattern" "$work/refused.log"; then
        cat "$work/refused.log" >&2
        echo "$what: refused, but not in one line saying /$pattern/" >&2
        return 1
    fi
    [ "$(snapshot)" = "$before" ] || { echo "$what: the release folder changed" >&2; return 1; }
    echo "$what: refused: $(cat "$work/refused.log")"
}
# inCommit MESSAGE EDIT...: runs the release refused in a commit that EDIT (a shell command in the clone) makes, then drops it.
inCommit() {
    local what=$1 edit=$2 pattern=$3
    shift 3
    (cd "$tree" && sh -c "$edit")
    commit "$what"
    refused "$what" "$pattern" "$@"
    git -C "$tree" reset -q --hard HEAD~1
}
from=()
for dist in "${dists[@]}"; do from+=(--from "$dist"); done
first=(--key "$key" --url "$url" "${from[@]}" "$out")

echo "== what is not a release is refused"
echo change >>"$tree/README.md"
refused "a change not committed" 'changes not committed' release "${first[@]}"
git -C "$tree" checkout -q README.md
inCommit "another version in CMakeLists.txt" "sed -i 's/^project(quatview VERSION [^ ]*/project(quatview VERSION 9.9.9/' CMakeLists.txt" \
    'is not of the version 9.9.9' release "${first[@]}"
inCommit "another date in CMakeLists.txt" "sed -i 's/^set(QUATVIEW_RELEASE_DATE .*/set(QUATVIEW_RELEASE_DATE 2000-01-01)/' CMakeLists.txt" \
    'is dated .*, not 2000-01-01' release "${first[@]}"
inCommit "an UNRELEASED entry" "sed -i '1s/) [a-z]*;/) UNRELEASED;/' debian/changelog" 'UNRELEASED' release "${first[@]}"
inCommit "another upstream tarball" "echo change >>README.md" 'not this commit.s upstream tarball' release "${first[@]}"
refused "another SOURCE_DATE_EPOCH" 'another SOURCE_DATE_EPOCH' \
    env SOURCE_DATE_EPOCH=$((epoch + 1)) "$tree/scripts/release.sh" --gnupg-home "$gnupg" "${first[@]}"
[ ! -e "$out" ] || { echo "a refused release left $out" >&2; exit 1; }

echo "== the release of $(cd "$tree" && . lib/archive.sh && releaseVersion)"
release "${first[@]}"
version=$(cd "$tree" && . lib/archive.sh && releaseVersion)
cp -a "$out" "$work/first"
echo "== the same commit released again: the same bytes, but for the signatures"
release --key "$key" --url "$url" "${from[@]}" "$work/again" >/dev/null
diff -r -x InRelease -x Release.gpg -x SHA256SUMS.asc "$out" "$work/again" >&2 ||
    { echo "two releases of the same commit differ" >&2; exit 1; }
rm -rf "$work/again"
echo "the same bytes: $(cd "$out" && find . -type f | wc -l) files"

# verifies VERSION: the README's lines pass on the release's downloads.
verifyLines=$work/verify.sh
awk '/^<!-- The test command runs these lines \(tests\/release\/release-folder.sh/ { marked = 1; next }
    marked && /^```/ { if (inside) exit; inside = 1; next }
    inside' README.md | sed "s|^fingerprint=.*|fingerprint=$key|" >"$verifyLines"
grep -q "^fingerprint=$key$" "$verifyLines" || { echo "the README has no marked lines that verify a download" >&2; exit 1; }
# checkDownloads VERSION [EDIT]: the README's lines, in a copy of VERSION's
# downloads with the key beside them, changed first by EDIT (a shell
# command run there), into verify.log.
checkDownloads() {
    rm -rf "$work/check"
    cp -a "$out/downloads/$1" "$work/check"
    cp "$out/apt/quatview-archive-keyring.pgp" "$work/check/"
    (cd "$work/check" && eval "${2:-true}" && GNUPGHOME=$work/check-gnupg bash -e "$verifyLines") >"$work/verify.log" 2>&1
}
verifies() {
    checkDownloads "$1" ||
        { cat "$work/verify.log" >&2; echo "the README's lines did not verify the downloads of $1" >&2; return 1; }
    echo "$1: $(grep -c ': OK$' "$work/verify.log") files verified, by the key $key"
}
mkdir -m 700 "$work/check-gnupg"
verifies "$version"
# A byte of the installer, past its header, flipped; the first digit of
# SHA256SUMS's first hash, another.
flipByte='python3 -c "import sys; f = open(sys.argv[1], \"r+b\"); f.seek(1000); b = f.read(1); f.seek(1000); f.write(bytes([b[0] ^ 1]))" *.msi'
changeSum="sed -i '1{s/^0/x/; s/^[1-9a-f]/0/; s/^x/1/}' SHA256SUMS"
while IFS=: read -r what edit pattern; do
    if checkDownloads "$version" "$edit" || ! grep -q "$pattern" "$work/verify.log"; then
        cat "$work/verify.log" >&2
        echo "$what: the README's lines did not fail saying $pattern" >&2
        exit 1
    fi
    echo "$what: refused: $(grep -m1 "$pattern" "$work/verify.log")"
done <<CASES
a download changed by one byte:$flipByte:FAILED
a changed SHA256SUMS:$changeSum:BAD signature
CASES

# Every suite and architecture of the folder's repository: a fresh root of
# each, other architectures under emulation, where root runs the lines (as
# qemu-user gives sudo no root rights without binfmt_misc's C flag).
targets=()
for suite in "$out"/apt/dists/*/Release; do
    number=$(sed -n 's/^Description: quatview for Debian \([0-9]*\) .*/\1/p' "$suite")
    for one in $(sed -n 's/^Architectures: //p' "$suite"); do
        targets+=("$number:$one")
    done
done
python3 - "$out/index.html" >"$work/lines.sh" <<'LINES'
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
debian = page[page.index("<h3>On Debian</h3>"):]
print(html.unescape(re.search(r"<pre><code>(.*?)</code></pre>", debian, re.S).group(1)), end="")
LINES
grep -q "^repository=$url/apt$" "$work/lines.sh" || { cat "$work/lines.sh" >&2; echo "the page's lines do not name $url/apt" >&2; exit 1; }
printf 'y\n%.0s' {1..20} >"$work/answers"
# In the root of TARGET (RELEASE:ARCH).
rootOf() { echo "$work/root-${1/:/-}"; }
installed() { chroot "$(rootOf "$1")" dpkg-query -W -f='${Version}' quatview 2>/dev/null || true; }
runs() { harness/with-xvfb.sh "$build/tests/installed/installed_test" /usr "$(rootOf "$1")" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; return 1; }; }
for target in "${targets[@]}"; do
    IFS=: read -r number one <<<"$target"
    root=$(rootOf "$target")
    echo "== a fresh Debian $number for $one, and the page's own Debian lines"
    needArch "$one"
    makeRoot "$number" "$root" sudo,curl,ca-certificates "$one"
    cp "$work/lines.sh" "$root/tmp/lines.sh"
    user=()
    home=/root
    if [ "$one" = "$arch" ]; then
        chroot "$root" useradd -m -s /bin/bash user
        echo 'user ALL=(ALL:ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/user"
        chmod 440 "$root/etc/sudoers.d/user"
        user=(runuser -u user --)
        home=/home/user
    fi
    chroot "$root" "${user[@]}" env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 \
        bash -e /tmp/lines.sh <"$work/answers" >"$work/lines.log" 2>&1 ||
        { tail -30 "$work/lines.log" >&2; echo "the page's lines failed on Debian $number for $one" >&2; exit 1; }
    [[ $(installed "$target") == "$version"-* ]] ||
        { tail -30 "$work/lines.log" >&2; echo "apt installed quatview $(installed "$target"), not $version" >&2; exit 1; }
    runs "$target"
    echo "installed quatview $(installed "$target") from the page's lines: its first frame, and q ended it with status 0"
done

echo "== a newer version, set by scripts/set-version.sh, its packages repacked"
newer=${version%.*}.$((${version##*.} + 1))
(cd "$tree" && scripts/set-version.sh "$newer" "Repacked by the test command.") >/dev/null
commit "quatview $newer"
upstream=$work/upstream
(cd "$tree" && . lib/tree.sh && . lib/archive.sh && copyTree "$upstream/quatview-$newer" &&
    SOURCE_DATE_EPOCH=$epoch upstreamTarball "$upstream" "$upstream/quatview_$newer.orig.tar.gz")
# repack DIST OUT: DIST's packages as of the newer version.
repack() {
    local dist=$1 repacked=$2 deb old number
    mkdir -p "$repacked"
    for deb in "$dist"/quatview_*.deb; do
        old=$(dpkg-deb --field "$deb" Version)
        rm -rf "$work/unpacked"
        dpkg-deb -R "$deb" "$work/unpacked"
        sed -i "s/^Version: .*/Version: $newer-${old#*-}/" "$work/unpacked/DEBIAN/control"
        dpkg-deb --root-owner-group -b "$work/unpacked" "$repacked/$(basename "${deb/_"$version"-/_"$newer"-}")" >/dev/null
    done
    for file in "$dist"/quatview-"$version"-*; do
        cp "$file" "$repacked/$(basename "${file/-"$version"-/-"$newer"-}")"
    done
    sed "s/$version/$newer/g" "$dist/BUILDINFO" >"$repacked/BUILDINFO"
    cp "$upstream/quatview_$newer.orig.tar.gz" "$repacked/"
    for dsc in "$dist"/*.dsc; do
        [ -e "$dsc" ] || continue
        number=$(basename "$dsc" | sed -n 's/.*~deb\([0-9]*\)u.*/\1/p')
        rm -rf "$work/source" && mkdir "$work/source"
        tar -C "$work/source" -xzf "$upstream/quatview_$newer.orig.tar.gz"
        tar -C "$work/source/quatview-$newer" -xJf "${dsc%.dsc}.debian.tar.xz"
        (cd "$work/source/quatview-$newer" && DEBFULLNAME=test DEBEMAIL=test@example.org \
            dch --no-conf --newversion "$newer-1~deb${number}u1" --distribution "$(releaseField "$number" 2)" --force-distribution \
            "Repacked by the test command." 2>/dev/null)
        cp "$upstream/quatview_$newer.orig.tar.gz" "$work/source/"
        (cd "$work/source" && dpkg-source -b "quatview-$newer" >/dev/null)
        cp "$work/source"/*.dsc "$work/source"/*.debian.tar.xz "$repacked/"
    done
}
newerFrom=()
for dist in "${dists[@]}"; do
    repack "$dist" "$work/repacked/$(basename "$(dirname "$dist")")-$(basename "$dist")"
    newerFrom+=(--from "$work/repacked/$(basename "$(dirname "$dist")")-$(basename "$dist")")
done
refused "packages of another version" "is of version $version" release --key "$key" --url "$url" "${from[@]}" "$out"
release --key "$key" --url "$url" "${newerFrom[@]}" "$out"
diff -r "$work/first/downloads/$version" "$out/downloads/$version" >&2 ||
    { echo "the release of $newer changed the downloads of $version" >&2; exit 1; }
echo "the downloads of $version are the same bytes"
verifies "$version"
verifies "$newer"

echo "== a release no newer than the folder's is refused"
refused "the same version again" "holds quatview $newer already" release --key "$key" --url "$url" "${newerFrom[@]}" "$out"
git -C "$tree" checkout -q HEAD~1
refused "an older version" "holds quatview $newer already" release --key "$key" --url "$url" "${from[@]}" "$out"
git -C "$tree" checkout -q -

echo "== every suite and architecture holds both versions"
for packages in "$out"/apt/dists/*/main/binary-*/Packages; do
    listed=$(sed -n 's/^Version: //p' "$packages" | sed 's/-.*//' | LC_ALL=C sort -u | paste -sd' ' -)
    [ "$listed" = "$version $newer" ] || { cat "$packages" >&2; echo "$packages lists $listed, not $version $newer" >&2; exit 1; }
    echo "${packages#"$out/apt/dists/"}: $listed"
done

for target in "${targets[@]}"; do
    IFS=: read -r number one <<<"$target"
    root=$(rootOf "$target")
    echo "== apt upgrade brings $newer on Debian $number for $one"
    chroot "$root" env DEBIAN_FRONTEND=noninteractive sh -c 'apt-get update -q && apt-get upgrade -y -q' >"$work/upgrade.log" 2>&1 ||
        { tail -30 "$work/upgrade.log" >&2; exit 1; }
    [[ $(installed "$target") == "$newer"-* ]] ||
        { tail -30 "$work/upgrade.log" >&2; echo "apt upgrade left quatview $(installed "$target"), not $newer" >&2; exit 1; }
    chroot "$root" apt-cache policy quatview | sed -n 's/^ *\(\*\*\* \)\{0,1\}\([0-9][^ ]*~deb[^ ]*\) .*/\2/p' >"$work/policy"
    [ "$(wc -l <"$work/policy")" -eq 2 ] || { chroot "$root" apt-cache policy quatview >&2; echo "apt does not show both versions" >&2; exit 1; }
    runs "$target"
    echo "apt shows $(paste -sd' ' "$work/policy"), upgraded to $(installed "$target"), which runs"
    removeRoot "$root"
done

echo "== the page in the browsers"
[ -d "$build/tests/web/node_modules" ] ||
    { echo "the web tests' npm packages are not in $build/tests/web: run this as scripts/test.sh --stage release_folder" >&2; exit 1; }
for engine in chromium firefox webkit; do
    display=()
    [ "$engine" = chromium ] || display=(harness/with-xvfb.sh)
    "${display[@]}" node "$build/tests/web/home_test.mjs" "$engine" "$work/www" quatview "$work" >"$work/home-$engine.log" 2>&1 ||
        { cat "$work/home-$engine.log" >&2; echo "the page failed in $engine" >&2; exit 1; }
    echo "$engine: $(grep -E '^# (pass|fail|skipped)' "$work/home-$engine.log" | paste -sd' ' -)"
done
echo "release folder: $version, then $newer over it, in $out; refused what is not a release; downloads verified; installed and upgraded from the page's lines"
