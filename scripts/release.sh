#!/bin/bash
# Makes the release of the commit it runs on into OUT, one folder that any
# static web server can serve as it is, under any path, and that is the
# project's home:
#   index.html, home.css              the project's page (site/page.py), for
#                                     the address that --url names;
#   viewer/                           the web package unpacked: the viewer, live;
#   downloads/VERSION/                this release's files (below), their
#                                     SHA256SUMS, and SHA256SUMS.asc, its
#                                     signature by the release key;
#   apt/                              the signed APT repository of every
#                                     release (scripts/repository.sh).
# A release's files: every Debian release's and architecture's binary
# packages (with their debugging symbols) and tarball, its source package; the
# Windows installer and zip and the web zip of one build, this machine's
# release's where it is given; and each build's BUILDINFO, as
# BUILDINFO-debianN.
# The packages are those that --from names, each folder one build's
# (scripts/package.sh's, as the test command's stages leave them), all of
# this commit: of its version, of its SOURCE_DATE_EPOCH (by default the
# commit's time) and of its upstream tarball. Without --from, they are built
# here, by scripts/package.sh in a fresh root of each Debian release, with
# arm64's as --arch arm64 builds them, which needs root.
# OUT keeps every earlier release, byte for byte, and is their only record:
# a release no newer than the newest in OUT is refused. The release is made
# beside OUT and takes its place at the end, so that a failed run leaves OUT
# as it was. It signs with the key that --key names by its fingerprint, from
# the GnuPG home that --gnupg-home names, as scripts/repository.sh does.
# It refuses a tree with changes not committed, a version or date that
# CMakeLists.txt and debian/changelog do not share, and an UNRELEASED
# changelog entry.
# Usage: scripts/release.sh --key FINGERPRINT [--gnupg-home FOLDER] --url URL [--from DIST]... OUT
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: $0 --key FINGERPRINT [--gnupg-home FOLDER] --url URL [--from DIST]... OUT"
key=""
url=""
home=()
dists=()
gpg=(gpg --batch --no-tty)
while [ $# -gt 0 ]; do
    case $1 in
        --key) key=${2:?$usage}; shift 2 ;;
        --gnupg-home) home=(--gnupg-home "${2:?$usage}"); gpg+=(--homedir "$2"); shift 2 ;;
        --url) url=${2:?$usage}; shift 2 ;;
        --from) dists+=("$(realpath "${2:?$usage}")"); shift 2 ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
out=$(realpath -m "$1")
[ -n "$key" ] || { . lib/signing.sh; noKeyNamed "$0" "$usage"; exit 2; }
[[ $url =~ ^https?://[^/]+ ]] ||
    { echo "$0: name the address OUT is served at with --url, as --url https://quatview.example.org" >&2; exit 2; }
url=${url%/}
scripts/deps.sh release
. lib/debian.sh
. lib/archive.sh
. lib/signing.sh
. lib/tree.sh
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

# refuse WHY: the release is not made.
refuse() {
    echo "$0: $*" >&2
    exit 1
}
[ -z "$(git status --porcelain)" ] ||
    refuse "the tree has changes not committed (git status lists them); a release is of one commit: commit them first"
checkReleaseVersion || exit 1
version=$(releaseVersion)
[ "$(dpkg-parsechangelog -l debian/changelog -S Distribution)" != UNRELEASED ] ||
    refuse "debian/changelog's entry for $version is UNRELEASED; release it (dch --release) and commit, or set the version with scripts/set-version.sh"
key=$(checkSigningKey "$0" "$key" "${gpg[@]}")
# What the README publishes, once it names them, is what the release is made with.
readmeValue() { sed -n "s/^$1=\\([^ ]*\\).*/\\1/p" README.md; }
published=$(readmeValue fingerprint)
[[ ! $published =~ ^[0-9A-F]{40}$ ]] || [ "$published" = "$key" ] ||
    refuse "the README publishes the release key $published, not $key: sign with that key, or publish this one there"
if [ "$(readmeValue repository)" != https://apt.example.org/quatview ] && [ "$(readmeValue repository)" != "$url/apt" ]; then
    refuse "the README's repository is $(readmeValue repository), not $url/apt: make the release for $(readmeValue repository | sed 's|/apt$||')"
fi
if [ -e "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -d "$out/downloads" ]; then
    refuse "$out holds files that are not a release folder of ours; name another folder"
fi
newest=$( (ls "$out/downloads" 2>/dev/null || true) | sort -V | tail -1)
if [ -n "$newest" ] && ! dpkg --compare-versions "$version" gt "$newest"; then
    refuse "$out holds quatview $newest already, and this commit is of $version: set a newer version with scripts/set-version.sh VERSION CHANGE..., commit, and release that"
fi
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH=$epoch

work=$out.partial
rm -rf "$work"
mkdir -p "$work.scratch"
trap 'rm -rf "$work" "$work.scratch"' EXIT
scratch=$work.scratch

# Without --from, the packages of each release, each built in a fresh root.
if [ ${#dists[@]} -eq 0 ]; then
    [ "$(id -u)" -eq 0 ] || refuse "building the packages makes fresh Debian roots, which needs root: run sudo $0 $*, or name built ones with --from"
    startAptProxy "$scratch/apt-cache"
    for release in $(supportedReleases); do
        root=$scratch/debian$release
        trap 'removeRoot "$root"; stopAptProxy; rm -rf "$work" "$work.scratch"' EXIT
        makeRoot "$release" "$root" git,ca-certificates
        git clone -q --no-local "$PWD" "$root/src/quatview"
        arm64=()
        [ "$(dpkg --print-architecture)" != amd64 ] || ! runsArch arm64 >/dev/null || arm64=(--arch arm64)
        echo "== the packages of Debian $release ${arm64[*]:+and arm64}, in a fresh root"
        # The root fetches through the proxy already, as it was made through it.
        chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin SOURCE_DATE_EPOCH="$epoch" \
            DEB_BUILD_OPTIONS=nocheck \
            sh -c "cd /src/quatview && scripts/package.sh ${arm64[*]} /dist" >"$scratch/package-$release.log" 2>&1 ||
            { tail -30 "$scratch/package-$release.log" >&2; refuse "the packages of Debian $release did not build; the log is above"; }
        mkdir "$scratch/dist-$release"
        cp "$root"/dist/* "$scratch/dist-$release/"
        dists+=("$scratch/dist-$release")
        removeRoot "$root"
    done
    echo "built the packages of every release in $((SECONDS / 60)) min"
fi

# The packages given, each of this commit.
copyTree "$scratch/upstream/quatview-$version"
upstreamTarball "$scratch/upstream" "$scratch/orig.tar.gz"
orig=quatview_$version.orig.tar.gz
windowsFrom=""
for dist in "${dists[@]}"; do
    [ -f "$dist/BUILDINFO" ] || refuse "$dist has no BUILDINFO: name a folder that scripts/package.sh made"
    for deb in "$dist"/*.deb; do
        [ -e "$deb" ] || refuse "$dist has no Debian packages: name a folder that scripts/package.sh made"
        made=$(dpkg-deb --field "$deb" Version)
        [ "${made%%-*}" = "$version" ] ||
            refuse "$deb is of version $made, not of this commit's $version: name the packages built from this commit"
    done
    grep -x "Source-Date-Epoch: [0-9]*" "$dist/BUILDINFO" | grep -vqx "Source-Date-Epoch: $epoch" &&
        refuse "$dist was built with another SOURCE_DATE_EPOCH ($(sed -n 's/^Source-Date-Epoch: //p' "$dist/BUILDINFO" | paste -sd' ' -)) than this commit's $epoch: name the packages built from this commit"
    if [ -e "$dist/$orig" ]; then
        cmp -s "$dist/$orig" "$scratch/orig.tar.gz" ||
            refuse "$dist/$orig is not this commit's upstream tarball: name the packages built from this commit"
    fi
    # The Windows and web files of one build: this machine's release's, where it is given.
    if [ -e "$dist/$(windowsArchive).msi" ] &&
        { [ -z "$windowsFrom" ] || ls "$dist"/quatview_*~deb"$(machineRelease)"u*.deb >/dev/null 2>&1; }; then
        windowsFrom=$dist
    fi
done
[ -n "$windowsFrom" ] || refuse "no folder of ${dists[*]} holds the Windows and web files: name one that scripts/package.sh made in full"

# The folder as it was, every earlier release in it kept.
if [ -d "$out" ]; then
    cp -a "$out" "$work"
else
    mkdir -p "$work"
fi
downloads=$work/downloads/$version
mkdir -p "$downloads"
# Every file of each build but dpkg's records of it (.buildinfo, .changes),
# which never rebuild the same, and its SHA256SUMS; the Windows and web
# files of one build.
for dist in "${dists[@]}"; do
    number=$(ls "$dist"/quatview_*.deb | sed -n 's/.*~deb\([0-9]*\)u[0-9]*_.*/\1/p' | sort -u)
    [ "$(echo "$number" | wc -l)" -eq 1 ] || refuse "$dist holds the packages of more than one Debian release: $number"
    for file in "$dist"/*; do
        name=$(basename "$file")
        case $name in
            SHA256SUMS | *.buildinfo | *.changes) continue ;;
            BUILDINFO) name=BUILDINFO-debian$number ;;
            "$(windowsArchive)".* | "$(webArchive)".zip) [ "$dist" = "$windowsFrom" ] || continue ;;
        esac
        if [ -e "$downloads/$name" ]; then
            cmp -s "$file" "$downloads/$name" || refuse "two different files are named $name, one in $dist"
        else
            cp "$file" "$downloads/$name"
        fi
    done
done
[ -e "$downloads/$orig" ] || refuse "no folder of ${dists[*]} holds the source package: name one that scripts/package.sh made in full"
(cd "$downloads" && LC_ALL=C ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS)
"${gpg[@]}" --local-user "$key" --digest-algo SHA512 --armor --detach-sign --output "$downloads/SHA256SUMS.asc" "$downloads/SHA256SUMS"

# The repository of every release: the earlier ones' packages from its own
# pool, as apt-ftparchive keeps no state.
pools=()
[ ! -d "$out/apt/pool" ] || for pool in "$out"/apt/pool/*/main; do pools+=("$pool"); done
scripts/repository.sh --key "$key" "${home[@]}" "$work/apt" "${pools[@]}" "${dists[@]}" >"$scratch/repository.log" ||
    { cat "$scratch/repository.log" >&2; exit 1; }

# The viewer, as its package holds it, and the page.
rm -rf "$work/viewer"
unzip -q "$downloads/$(webArchive).zip" -d "$scratch/viewer"
# The package is one folder, whatever its name.
[ "$(ls "$scratch/viewer" | wc -l)" -eq 1 ] || refuse "$(webArchive).zip does not hold one folder: name a web package that scripts/package.sh made"
mv "$scratch"/viewer/* "$work/viewer"
cp site/home.css "$work/"
dpkg-parsechangelog -l debian/changelog -S Changes >"$scratch/changes"
/usr/bin/python3 site/page.py README.md "$scratch/changes" "$url" "$key" "$work" >"$work/index.html"

rm -rf "$out.old"
[ ! -e "$out" ] || mv "$out" "$out.old"
mv "$work" "$out"
rm -rf "$out.old"
echo "quatview $version is released in $out, for $url: $(ls "$out/downloads/$version" | wc -l) files in downloads/$version, signed by $key"
echo "put $out on the host as it is; then tag the commit: git tag -s v$version -m 'quatview $version'"
