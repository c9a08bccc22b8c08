#!/bin/bash
# Proves that the release packages do not depend on who builds them, where
# or how: reprotest builds them again with scripts/package.sh from an export
# of the tree's files, varying everything it can vary here (the environment,
# the folder, in one whose name has a space, the umask, the locale, the time
# zone, the time, the CPU count, the kernel's name, the home folder, the user
# and group, the order of a folder's entries and more), and compares every
# file with those in the folder given. On a difference it shows diffoscope's
# report, keeps it in build-rebuild/report, and fails. Packages of another
# architecture (scripts/package.sh --arch) cannot be built under reprotest's
# user, so reprotest's build is handed them as lib/build-arch.sh built them
# (ARCH-DIST, taken only where DIST holds another architecture's
# packages), and its variations apply to this machine's own build; with
# --arch, they are rebuilt instead in a second fresh root, under another
# path, and compared byte for byte.
# Usage: tests/release/check-rebuild.sh DIST [ARCH-DIST]
#          (packages made by scripts/package.sh in this tree, which also
#          leaves what it built them from in build-package/inputs)
#        tests/release/check-rebuild.sh --arch ARCH ARCH-DIST
#          (packages made by lib/build-arch.sh ARCH)
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/errors.sh
usage="usage: $0 DIST [ARCH-DIST] | --arch ARCH ARCH-DIST"

scripts/deps.sh test
. lib/debian.sh
. lib/tree.sh
# The second builds are of an export of the tree, in a folder whose name
# has a space: a clean one for each check.
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
chmod 755 "$scratch"
tree="second place/quatview"

if [ "${1:-}" = --arch ]; then
    otherArch=${2:?$usage}
    first=$(realpath "${3:?$usage}")
    work=$PWD/build-rebuild/$otherArch
    rm -rf "$work"
    rebuilt=$scratch/$otherArch
    SOURCE_DATE_EPOCH=$(sed -n 's/^Source-Date-Epoch: //p' "$first/BUILDINFO" | head -1) \
        lib/build-arch.sh "$otherArch" "$scratch/$otherArch-root" "$rebuilt" "/build/$tree"
    for file in "$rebuilt"/*; do
        name=$(basename "$file")
        case $name in BUILDINFO | *.buildinfo | *.changes) continue ;; esac
        if ! cmp -s "$file" "$first/$name"; then
            mkdir -p "$work/report"
            diffoscope --text "$work/report/$name.txt" "$first/$name" "$file" >/dev/null 2>&1 || true
            head -60 "$work/report/$name.txt" >&2
            echo "$name was not rebuilt to the same bytes in a second root; diffoscope's report is in $work/report" >&2
            exit 1
        fi
    done
    echo "rebuilt to the same bytes in a second root: $(cd "$rebuilt" && ls | grep -v 'BUILDINFO\|\.buildinfo$\|\.changes$' | paste -sd' ' -)"
    exit 0
fi

first=$(realpath "${1:?$usage}")
archDist=${2:+$(realpath -m "$2")}
inputs=$PWD/build-package/inputs
if ! compgen -G "$inputs/freeglut-source/freeglut_*.dsc" >/dev/null || [ ! -d "$inputs/closure" ]; then
    echo "no freeglut source or Closure Compiler in $inputs: build the packages with scripts/package.sh first" >&2
    exit 1
fi
work=$PWD/build-rebuild
rm -rf "$work/report" "$work/reprotest.log"
mkdir -p "$work"
# What reprotest is given lives in a folder of its own without a space in
# its name, as reprotest's test bed protocol splits names at spaces; so the
# tree goes one folder down, into one whose name has a space.
# The second build's user must be able to read all of it, freeglut's source too.
mkdir -p "$scratch/first/source-root/dist" "$scratch/temporary"
# reprotest's temporary folder is the builds' too: as in /tmp, any user
# makes files there.
chmod 1777 "$scratch/temporary"
copyTree "$scratch/export/$tree"
cp -r "$inputs/freeglut-source" "$scratch/freeglut-source"
cp -r "$inputs/closure" "$scratch/closure-compiler"
# reprotest compares the folders' contents: the first build, laid out as it
# lays out its own builds, but for dpkg's records of one build (the
# .buildinfo and .changes), which hold its date and environment.
find "$first" -maxdepth 1 -type f ! -name '*.buildinfo' ! -name '*.changes' -exec cp -t "$scratch/first/source-root/dist/" {} +

# The other architecture's packages, handed over as they were built.
arch=$(dpkg --print-architecture)
otherArch=$(sed -n 's/^Architecture: //p' "$first/BUILDINFO" | grep -vx "$arch" || true)
packageOptions=""
if [ -n "$otherArch" ]; then
    [ -n "$archDist" ] || { echo "$first holds $otherArch packages: name the folder they were built in ($usage)" >&2; exit 1; }
    cp -r "$archDist" "$scratch/$otherArch"
    rebuilt=$scratch/$otherArch
    packageOptions="--arch $otherArch"
fi

variations=+all
# Named at random, so that two checks on one machine keep their own users
# (in namespaces of their own, their process numbers may be the same).
other=quatview-rebuild-$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')
if [ "$(id -u)" -eq 0 ]; then
    # The second build's user and group, made for it and removed after it.
    # In a stage's own mount namespace, they are made in a copy of /etc bound
    # over it there, so that the machine's is as it was however the check
    # ends; the stage has the machine's again after it.
    removeOther() { userdel "$other" 2>/dev/null || true; groupdel "$other" 2>/dev/null || true; }
    etcCopy=""
    if [ -n "${QUATVIEW_STAGE_NAMESPACES:-}" ]; then
        etcCopy=$scratch/etc
        cp -a /etc "$etcCopy"
        mount --bind "$etcCopy" /etc
    fi
    trap 'removeOther; [ -z "$etcCopy" ] || umount /etc; rm -rf --one-file-system "$scratch"' EXIT
    # That user mounts the folder whose entries come in another order with
    # FUSE, which Debian's udev lets every user open; a container's /dev may
    # not, and is given the same mode (and left so, as other runs may use it).
    [ "$(stat -c %a /dev/fuse)" = 666 ] || chmod 666 /dev/fuse
    removeOther
    useradd --system --user-group --no-create-home --home-dir /nonexistent "$other"
    variations+=",user_group.available+=$other:$other,domain_host.use_sudo=1"
    # reprotest runs "sudo -h localhost", which sudo 1.9 takes only with -l.
    mkdir -p "$scratch/bin"
    printf '#!/bin/sh\n[ "$1" = -h ] && [ "$2" = localhost ] && shift 2\nexec /usr/bin/sudo "$@"\n' >"$scratch/bin/sudo"
    chmod +x "$scratch/bin/sudo"
    export PATH=$scratch/bin:$PATH
else
    echo "not varied: the user and group, since building as another user needs root"
    variations+=",-user_group"
fi

# The export has no history to take the time from; the freeglut source is
# downloaded, and Closure Compiler installed, once, for both builds. The
# second build runs no tests of its own (nocheck), as the suite has run them.
status=0
TMPDIR="$scratch/temporary" reprotest --variations="$variations" --control-build "$scratch/first" \
    --store-dir "$scratch/report" \
    -c "cd '$tree' && DEB_BUILD_OPTIONS=nocheck SOURCE_DATE_EPOCH=$(sed -n 's/^Source-Date-Epoch: //p' "$first/BUILDINFO" | head -1) \
QUATVIEW_FREEGLUT_SOURCE='$scratch/freeglut-source' QUATVIEW_CLOSURE_COMPILER='$scratch/closure-compiler' ${otherArch:+QUATVIEW_ARCH_PACKAGES='$rebuilt'} \
scripts/package.sh $packageOptions ../../dist && rm ../../dist/*.buildinfo ../../dist/*.changes" \
    "$scratch/export" 'dist/*' >"$work/reprotest.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/reprotest.log" >&2
    if [ "$status" -eq 1 ]; then
        cp -r "$scratch/report" "$work/report"
        echo "the packages were not rebuilt to the same bytes; diffoscope's report is in $work/report" >&2
    else
        echo "reprotest could not rebuild the packages (status $status)" >&2
    fi
    exit 1
fi
(cd "$first" && sha256sum --quiet -c SHA256SUMS)
echo "rebuilt to the same bytes under reprotest's variations: $(ls "$first" | grep -v '\.buildinfo$\|\.changes$' | paste -sd' ' -)"
rm -f "$work/reprotest.log"
