#!/bin/bash
# Proves the APT repository that scripts/repository.sh makes, as a Debian
# user meets it: signed with a throwaway ed25519 key made in a GnuPG home of
# this proof's own, and served on 127.0.0.1 only, by a server started here.
# In a fresh Debian of RELEASE (with sudo, curl and ca-certificates, as a
# desktop has them) a user runs the README's own lines, taken from its
# marked block with the address filled in: they add the repository, and apt
# installs that release's package, which opens its window titled with its
# path, shows the first frame and quits with q. The command must refuse to
# sign with no key named or with one that Debian 13's apt refuses, and the
# same packages must give the same unsigned indexes twice.
# With --install-only, apt then purges it, leaving nothing. Otherwise the
# repository is made again with a newer version beside the first, and each
# of these, from the installed package, must make apt fail and leave that
# package as it was, still running: a .deb changed after signing (a hash sum mismatch), an InRelease
# changed after signing, a repository signed by another key (which apt
# names as missing) and one with no signature. At last apt upgrades to the
# newer version, which runs too, and apt-get source fetches the source
# package. apt's own checks are set by a configuration of this proof's
# (APT_CONFIG), since the root's may relax them. With --arch, the root is of
# that architecture, under emulation. Needs root (mmdebstrap, chroot).
# Usage: tests/release/apt-repository.sh [--install-only] [--arch ARCH] RELEASE DIST...
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/debian.sh

usage="usage: $0 [--install-only] [--arch ARCH] RELEASE DIST..."
installOnly=""
arch=$(dpkg --print-architecture)
while [ $# -gt 0 ]; do
    case $1 in
        --install-only) installOnly=yes; shift ;;
        --arch) arch=${2:?$usage}; shift 2 ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
release=$1
shift
dists=()
for dist in "$@"; do dists+=("$(realpath "$dist")"); done
work=$PWD/build-apt-repository/debian$release-$arch
root=$work/root
. lib/signing.sh
gnupg=$(newGnupgHome)
server=""
# The server and gpg's agent stop before the root goes.
stopServers() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    gpgconf --homedir "$gnupg" --kill gpg-agent 2>/dev/null || true
    rm -rf "$gnupg"
}
rootProof "$work" stopServers
needArch "$arch"
# apt's and gpg's messages are read below, so in one language whatever the locale.
export LC_ALL=C.UTF-8
. lib/presets.sh
build=$(presetDir test)
buildPreset test installed_test
codename=$(releaseField "$release" 2)
mkdir -p "$work/www"

# The package that the release's suite must give for this architecture.
debs=$(for dist in "${dists[@]}"; do ls "$dist"/quatview_*~deb"${release}"u*_"$arch".deb 2>/dev/null || true; done)
[ "$(echo "$debs" | grep -c .)" -eq 1 ] ||
    { echo "not one quatview package for Debian $release on $arch in ${dists[*]}: ${debs:-none}" >&2; exit 1; }
deb=$debs
version=$(dpkg-deb --field "$deb" Version)

# expectFailure WHAT LOG PATTERN COMMAND...: COMMAND must fail, printing a
# line that PATTERN (an extended regular expression) matches.
expectFailure() {
    local what=$1 log=$2 pattern=$3
    shift 3
    if "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "$what: $* succeeded" >&2
        return 1
    fi
    if ! grep -Eiq -- "$pattern" "$log"; then
        cat "$log" >&2
        echo "$what: $* failed without saying /$pattern/" >&2
        return 1
    fi
    echo "$what: refused, saying: $(grep -Ei -- "$pattern" "$log" | head -1)"
}

echo "== keys in a GnuPG home of this proof's own"
# newKey NAME ALGORITHM [GPG-OPTION...]: a key without passphrase; its fingerprint.
newKey() {
    gpg --homedir "$gnupg" --batch --no-tty --passphrase '' --status-fd 1 "${@:3}" \
        --quick-gen-key "quatview test archive, $1 <archive@example.org>" "$2" sign never 2>"$work/gpg.log" |
        awk '$2 == "KEY_CREATED" { print $4 }' | grep . || { cat "$work/gpg.log" >&2; return 1; }
}
key=$(newKey signing ed25519)
weakRsa=$(newKey 'RSA of 1024 bits' rsa1024)
weakHash=$(newKey 'self-signed with SHA-1' ed25519 --cert-digest-algo SHA1)
other=$(newKey another ed25519)
repository() { scripts/repository.sh --gnupg-home "$gnupg" "$@"; }

echo "== scripts/repository.sh refuses what apt could not trust"
expectFailure "no key named" "$work/refused.log" 'name the key' \
    scripts/repository.sh "$work/www/refused" "${dists[@]}"
expectFailure "an RSA key of 1024 bits" "$work/refused.log" 'RSA of 1024 bits.*under 2048' \
    repository --key "$weakRsa" "$work/www/refused" "${dists[@]}"
expectFailure "a key self-signed with SHA-1" "$work/refused.log" 'self-signature .* SHA-1' \
    repository --key "$weakHash" "$work/www/refused" "${dists[@]}"
grep -q 'ed25519' "$work/refused.log" || { cat "$work/refused.log" >&2; echo "the refusal names no key to make instead" >&2; exit 1; }
[ ! -e "$work/www/refused" ] || { echo "a refused repository was written: $work/www/refused" >&2; exit 1; }

echo "== the repository of ${dists[*]#"$PWD/"}"
# Dated SOURCE_DATE_EPOCH, with no end to its validity.
export SOURCE_DATE_EPOCH=1700000000
repository --key "$key" "$work/www/first" "${dists[@]}"
for index in "$work"/www/first/dists/*/Release; do
    if ! grep -qx 'Date: Tue, 14 Nov 2023 22:13:20 +0000' "$index" || grep -q '^Valid-Until:' "$index"; then
        cat "$index" >&2
        echo "$index is not dated SOURCE_DATE_EPOCH ($SOURCE_DATE_EPOCH), or has a Valid-Until" >&2
        exit 1
    fi
done
# Every package given is in its release's suite, under its architecture,
# and nothing else is; each suite names the architectures it has.
given=0
declare -A architectures=()
for dist in "${dists[@]}"; do
    for file in "$dist"/*.deb "$dist"/*.dsc; do
        [ -e "$file" ] || continue
        given=$((given + 1))
        number=$(basename "$file" | sed -n 's/.*~deb\([0-9]*\)u.*/\1/p')
        suite=$work/www/first/dists/$(releaseField "$number" 2)
        if [[ $file == *.deb ]]; then
            architecture=$(dpkg-deb --field "$file" Architecture)
            architectures[$suite]="${architectures[$suite]:-} $architecture"
            index=$suite/main/binary-$architecture/Packages
        else
            index=$suite/main/source/Sources
        fi
        grep -q "$(basename "$file")\$" "$index" ||
            { echo "$(basename "$file") is not in $index:" >&2; cat "$index" >&2; exit 1; }
    done
done
listed=$(cat "$work"/www/first/dists/*/main/*/{Packages,Sources} 2>/dev/null | grep -c '^Package:')
[ "$listed" -eq "$given" ] || { echo "the indexes list $listed packages, not the $given given" >&2; exit 1; }
for suite in "${!architectures[@]}"; do
    expected=$(echo "${architectures[$suite]}" | tr ' ' '\n' | grep . | LC_ALL=C sort -u | paste -sd' ' -)
    grep -qx "Architectures: $expected" "$suite/Release" ||
        { echo "$suite/Release does not name the architectures $expected:" >&2; cat "$suite/Release" >&2; exit 1; }
    echo "$(basename "$suite"): $expected"
done
echo "== made again from the same packages, the unsigned indexes are the same bytes"
repository --key "$key" "$work/again" "${dists[@]}" >/dev/null
(cd "$work/www/first" && find dists -name Release -o -name Packages -o -name Sources) | LC_ALL=C sort | while read -r index; do
    if ! cmp -s "$work/www/first/$index" "$work/again/$index"; then
        diff -u "$work/www/first/$index" "$work/again/$index" >&2 || true
        echo "$index differs between two repositories of the same packages" >&2
        exit 1
    fi
    echo "the same: $index"
done

echo "== served on 127.0.0.1 only"
ln -s first "$work/www/repo"
exec {served}< <(exec python3 -u -m http.server --bind 127.0.0.1 --directory "$work/www" 0 2>"$work/server.log")
server=$!
# It says its port once it listens.
if ! read -r -t 60 line <&"$served" || ! [[ $line =~ port\ ([0-9]+) ]]; then
    cat "$work/server.log" >&2
    echo "the web server did not start: ${line:-it said nothing}" >&2
    exit 1
fi
address=http://127.0.0.1:${BASH_REMATCH[1]}/repo
echo "at $address"

echo "== a fresh Debian $release for $arch, with sudo, curl and ca-certificates"
makeRoot "$release" "$root" sudo,curl,ca-certificates "$arch"
# A user who may sudo runs the lines. Under emulation, root does: qemu-user
# gives a set-user-ID program such as sudo its owner's rights only where
# binfmt_misc registered it so (the C flag), which Debian's does not.
user=(runuser -u user --)
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
    chroot "$root" useradd -m -s /bin/bash user
    echo 'user ALL=(ALL:ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/user"
    chmod 440 "$root/etc/sudoers.d/user"
    home=/home/user
    who="a user who may sudo"
else
    user=()
    home=/root
    who="root, under emulation"
fi

echo "== the README's lines, run by $who"
# Whatever address they name, the placeholder or the project's own, is
# this server's.
awk '/^<!-- The test command runs these lines \(tests\/release\/apt-repository.sh/ { marked = 1; next }
    marked && /^```/ { if (inside) exit; inside = 1; next }
    inside' README.md >"$work/lines.sh"
grep -q . "$work/lines.sh" || { echo "README.md has no marked block of the repository's lines" >&2; exit 1; }
[ "$(grep -c '^repository=' "$work/lines.sh")" -eq 1 ] ||
    { cat "$work/lines.sh" >&2; echo "the README's lines set repository= not once" >&2; exit 1; }
sed "s|^repository=.*|repository=$address|" "$work/lines.sh" >"$root/tmp/lines.sh"
# apt asks before it installs what the package needs; the user says yes.
printf 'y\n%.0s' {1..20} >"$work/answers"
if ! chroot "$root" "${user[@]}" env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 \
        bash -e /tmp/lines.sh <"$work/answers" >"$work/lines.log" 2>&1; then
    tail -30 "$work/lines.log" >&2
    echo "the README's lines failed on Debian $release for $arch" >&2
    exit 1
fi
installed() { chroot "$root" dpkg-query -W -f='${Version}' quatview 2>/dev/null || true; }
[ "$(installed)" = "$version" ] ||
    { tail -30 "$work/lines.log" >&2; echo "apt installed quatview ${installed:-nothing}, not $version" >&2; exit 1; }
echo "installed quatview $version"
runs() { harness/with-xvfb.sh "$build/tests/installed/installed_test" /usr "$root" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; return 1; }; }
runs
echo "started by its desktop entry: its title, its first frame, and q ended it with status 0"
if [ -n "$installOnly" ]; then
    purgeLeavesNothing "$root" quatview "$work/purge.log"
    echo "apt repository: Debian $release for $arch installed quatview $version from the README's lines; it ran, and apt purged it without a trace"
    exit 0
fi

echo "== a newer version beside the first"
newer=${version%u*}u$((${version##*u} + 1))
dpkg-deb -R "$deb" "$work/unpacked"
sed -i "s/^Version: .*/Version: $newer/" "$work/unpacked/DEBIAN/control"
mkdir "$work/newer"
newerDeb=$work/newer/quatview_${newer}_$arch.deb
dpkg-deb --root-owner-group -b "$work/unpacked" "$newerDeb" >/dev/null
dpkg --compare-versions "$newer" gt "$version"
repository --key "$key" "$work/www/signed" "${dists[@]}" "$work/newer" >/dev/null
pooled=pool/$codename/main/$(basename "$newerDeb")

# The cases of tampering, each a copy of the signed repository changed.
cp -a "$work/www/signed" "$work/www/deb-changed"
python3 - "$work/www/deb-changed/$pooled" <<'FLIP'
import sys
with open(sys.argv[1], "r+b") as deb:
    deb.seek(-100, 2)
    byte = deb.read(1)
    deb.seek(-100, 2)
    deb.write(bytes([byte[0] ^ 0xFF]))
FLIP
cp -a "$work/www/signed" "$work/www/inrelease-changed"
sed -i "s/^Label: quatview$/Label: quatviex/" "$work/www/inrelease-changed/dists/$codename/InRelease"
grep -q '^Label: quatviex$' "$work/www/inrelease-changed/dists/$codename/InRelease"
repository --key "$other" "$work/www/other-key" "${dists[@]}" "$work/newer" >/dev/null
cp -a "$work/www/signed" "$work/www/unsigned"
rm "$work/www/unsigned/dists/$codename/InRelease" "$work/www/unsigned/dists/$codename/Release.gpg"

# apt as this proof sets it: none of the root's own configuration, and
# every check that a machine's may relax, on.
mkdir -p "$root/etc/quatview-test/apt.conf.d"
cat >"$root/etc/quatview-test/apt.conf" <<'CONF'
Dir::Etc::main "/dev/null";
Dir::Etc::parts "/etc/quatview-test/apt.conf.d";
Acquire::AllowInsecureRepositories "false";
Acquire::AllowWeakRepositories "false";
Acquire::AllowDowngradeToInsecureRepositories "false";
APT::Get::AllowUnauthenticated "false";
Acquire::Retries "0";
Acquire::Languages "none";
CONF
# The repository's lists go before each update: a web server answers apt's
# If-Modified-Since by the file's time alone, which a copy changed within
# the same second shares.
apt() {
    chroot "$root" env APT_CONFIG=/etc/quatview-test/apt.conf DEBIAN_FRONTEND=noninteractive \
        sh -c "rm -f /var/lib/apt/lists/127.0.0.1* && $*"
}
serve() { ln -sfn "$1" "$work/www/repo"; }

while read -r -u 3 case pattern; do
    echo "== $case"
    # From the installed package and the lists of its repository.
    serve first
    apt "apt-get update -q && apt-get clean" >"$work/update.log" 2>&1 || { cat "$work/update.log" >&2; exit 1; }
    serve "$case"
    expectFailure "$case" "$work/$case.log" "$pattern" apt "apt-get update -q && apt-get install -y -q quatview"
    [ "$(installed)" = "$version" ] ||
        { cat "$work/$case.log" >&2; echo "$case: quatview ${installed:-nothing} is installed, not $version" >&2; exit 1; }
    runs
    echo "$case: quatview $version is still installed, and runs"
done 3<<CASES
deb-changed Hash Sum mismatch
inrelease-changed (BADSIG|Message has been manipulated)
other-key (NO_PUBKEY|Missing key).*${other: -16}
unsigned is not signed
CASES

echo "== apt upgrade to $newer"
serve signed
apt "apt-get update -q && apt-get upgrade -y -q" >"$work/upgrade.log" 2>&1 || { tail -30 "$work/upgrade.log" >&2; exit 1; }
[ "$(installed)" = "$newer" ] ||
    { tail -30 "$work/upgrade.log" >&2; echo "apt upgrade left quatview ${installed:-nothing}, not $newer" >&2; exit 1; }
runs
echo "upgraded to quatview $newer, which runs"

echo "== apt-get source quatview"
sed 's/^Types: deb$/Types: deb-src/' "$root/etc/apt/sources.list.d/quatview.sources" >"$root/etc/apt/sources.list.d/quatview-source.sources"
grep -q '^Types: deb-src$' "$root/etc/apt/sources.list.d/quatview-source.sources"
mkdir "$root/tmp/source"
apt "apt-get update -q && cd /tmp/source && apt-get source -q --download-only quatview" >"$work/source.log" 2>&1 ||
    { tail -30 "$work/source.log" >&2; exit 1; }
for dsc in "$work/www/signed/pool/$codename/main/"*.dsc; do
    cmp "$dsc" "$root/tmp/source/$(basename "$dsc")"
done
echo "fetched $(cd "$root/tmp/source" && ls | paste -sd' ' -)"
echo "apt repository: Debian $release for $arch installed quatview from the README's lines, refused every tampering, upgraded to $newer, and fetched its source"
