#!/bin/bash
# Makes the signed APT repository of the Debian packages that the releases'
# builds leave (scripts/package.sh's dist/, another release's, the arm64
# ones): one folder that any static web server can serve as it is. It holds a
# suite per Debian release, named by its codename, with the component main
# and the architectures its packages were built for, each with that
# release's binary packages, their -dbgsym ones and the source package;
# which release a package is for comes from its version (~deb12u1). Each
# suite's Release is signed, as InRelease and Release.gpg, with the key that
# --key names by its fingerprint, from the GnuPG home that --gnupg-home
# names (by default GnuPG's own, GNUPGHOME or ~/.gnupg); the public key is
# at the top, binary (quatview-archive-keyring.pgp) and armoured (.asc).
# A key that Debian 13's apt would refuse (SHA-1 self-signatures, RSA or DSA
# under 2048 bits) is refused here. Release is dated SOURCE_DATE_EPOCH, by
# default the last commit's time, and has no Valid-Until, so the same
# packages give the same unsigned indexes. apt-ftparchive keeps no state:
# every version it is given is in the suite.
# Usage: scripts/repository.sh --key FINGERPRINT [--gnupg-home FOLDER] OUT DIST...
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: $0 --key FINGERPRINT [--gnupg-home FOLDER] OUT DIST..."
key=""
gpg=(gpg --batch --no-tty)
while [ $# -gt 0 ]; do
    case $1 in
        --key) key=${2:?$usage}; shift 2 ;;
        --gnupg-home) gpg+=(--homedir "${2:?$usage}"); shift 2 ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
out=$(realpath -m "$1")
shift

. lib/signing.sh
if [ -z "$key" ]; then
    noKeyNamed "$0" "$0 --key FINGERPRINT [--gnupg-home FOLDER] OUT DIST..."
    exit 2
fi
scripts/deps.sh repository
. lib/debian.sh
key=$(checkSigningKey "$0" "$key" "${gpg[@]}")

# The packages, each for the release its version names.
declare -A suiteOf=()
files=()
for dist in "$@"; do
    [ -d "$dist" ] || { echo "$0: no folder $dist" >&2; exit 1; }
    for file in "$dist"/*.deb "$dist"/*.dsc; do
        [ -e "$file" ] || continue
        case $file in
            *.deb) version=$(dpkg-deb --field "$file" Version) ;;
            *) version=$(sed -n 's/^Version: //p' "$file") ;;
        esac
        number=$(echo "$version" | sed -n 's/.*~deb\([0-9][0-9]*\)u[0-9]*$/\1/p')
        if [ -z "$number" ]; then
            echo "$0: $file is of version $version, which names no Debian release (~debNuM)" >&2
            exit 1
        fi
        codename=$(releaseField "$number" 2)
        files+=("$file")
        suiteOf[$file]=$codename
        if [[ $file == *.dsc ]]; then
            # The source package's own files, beside it.
            for part in $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$file"); do
                [ -e "$dist/$part" ] || { echo "$0: $file names $part, which is not beside it" >&2; exit 1; }
                files+=("$dist/$part")
                suiteOf[$dist/$part]=$codename
            done
        fi
    done
done
[ ${#files[@]} -gt 0 ] || { echo "$0: no Debian packages (.deb, .dsc) in $*" >&2; exit 1; }

if [ -e "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -e "$out/quatview-archive-keyring.pgp" ]; then
    echo "$0: $out holds files that are not a repository of ours; name another folder" >&2
    exit 1
fi
work=$out.partial
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# Each suite's pool of its own, as the releases' packages differ but for the
# upstream tarball; a name given twice must be the same bytes.
for file in "${files[@]}"; do
    pool=$work/pool/${suiteOf[$file]}/main
    mkdir -p "$pool"
    if [ -e "$pool/$(basename "$file")" ]; then
        cmp -s "$file" "$pool/$(basename "$file")" ||
            { echo "$0: two different files are named $(basename "$file"), one in $(dirname "$file")" >&2; exit 1; }
    else
        cp "$file" "$pool/"
    fi
done

# The indexes, of the files in the order of their names, so that the same
# packages give the same bytes; SHA-256 and SHA-512 alone, as apt takes no
# weaker hash.
# It says of every package that no override file gives its section, which
# a repository of one package needs none of.
ftparchive=(apt-ftparchive -o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false -o APT::FTPArchive::NoOverrideMsg=true)
date=$(LC_ALL=C date -u -d "@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}" '+%a, %d %b %Y %H:%M:%S +0000')
cd "$work"
for codename in $(printf '%s\n' "${suiteOf[@]}" | sort -u); do
    debs=$(find "pool/$codename/main" -name '*.deb' | LC_ALL=C sort)
    architectures=$(for deb in $debs; do dpkg-deb --field "$deb" Architecture; done | LC_ALL=C sort -u | paste -sd' ' -)
    suite=dists/$codename
    for arch in $architectures; do
        mkdir -p "$suite/main/binary-$arch"
        for deb in $debs; do
            [ "$(dpkg-deb --field "$deb" Architecture)" = "$arch" ] && "${ftparchive[@]}" packages "$deb"
        done >"$suite/main/binary-$arch/Packages"
    done
    mkdir -p "$suite/main/source"
    for dsc in $(find "pool/$codename/main" -name '*.dsc' | LC_ALL=C sort); do
        "${ftparchive[@]}" sources "$dsc" 2> >(grep -v 'override entry' >&2)
    done >"$suite/main/source/Sources"
    find "$suite" -name Packages -o -name Sources | while read -r index; do gzip -9nk "$index"; done
    number=$(grep -v '^#' "$OLDPWD/lib/releases" | awk -v c="$codename" '$2 == c { print $1 }')
    "${ftparchive[@]}" \
        -o APT::FTPArchive::Release::Origin=quatview \
        -o APT::FTPArchive::Release::Label=quatview \
        -o APT::FTPArchive::Release::Suite="$codename" \
        -o APT::FTPArchive::Release::Codename="$codename" \
        -o APT::FTPArchive::Release::Date="$date" \
        -o APT::FTPArchive::Release::Architectures="$architectures" \
        -o APT::FTPArchive::Release::Components=main \
        -o APT::FTPArchive::Release::Description="quatview for Debian $number ($codename)" \
        release "$suite" >"$suite/Release.new"
    mv "$suite/Release.new" "$suite/Release"
    "${gpg[@]}" --local-user "$key" --digest-algo SHA512 --clearsign --output "$suite/InRelease" "$suite/Release"
    "${gpg[@]}" --local-user "$key" --digest-algo SHA512 --armor --detach-sign --output "$suite/Release.gpg" "$suite/Release"
done
"${gpg[@]}" --export --export-options export-minimal "$key" >quatview-archive-keyring.pgp
"${gpg[@]}" --armor --export --export-options export-minimal "$key" >quatview-archive-keyring.asc
cd "$OLDPWD"

rm -rf "$out"
mv "$work" "$out"
trap - EXIT
for suite in "$out"/dists/*; do
    echo "$(basename "$suite"): $(sed -n 's/^Architectures: //p' "$suite/Release"), $(find "$out/pool/$(basename "$suite")" -type f | wc -l) files"
done
echo "the repository is in $out, signed by $key"
