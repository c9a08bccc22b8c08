# Sourced by the scripts that make Debian roots or fetch Debian's sources:
# the supported releases (listed in lib/releases), the machine's own
# release, the Debian mirror that the machine's own apt sources name, fresh
# roots of a release, and the opening of the proofs that make them.

releasesFile=$(dirname "${BASH_SOURCE[0]}")/releases

# The supported releases' versions, oldest first.
supportedReleases() { grep -v '^#' "$releasesFile" | awk 'NF { print $1 }'; }

# releaseField VERSION COLUMN: a column of the release's line (2 codename,
# 3 and 4 the release and version of freeglut's source); fails for a release
# that is not listed.
releaseField() {
    local field
    field=$(grep -v '^#' "$releasesFile" | awk -v v="$1" -v c="$2" '$1 == v { print $c }')
    [ -n "$field" ] || { echo "Debian $1 is not one of the releases in $releasesFile" >&2; return 1; }
    echo "$field"
}

# The machine's Debian release (12, 13...), or nothing when it runs another system.
machineRelease() {
    (. /etc/os-release 2>/dev/null && [ "${ID:-}" = debian ] && echo "${VERSION_ID:-}") || true
}

# The mirror of the Debian archive that the machine's apt sources use for
# its own release, for mmdebstrap and source downloads; through the apt
# proxy that QUATVIEW_APT_PROXY names, when it is set and the mirror is
# reached by plain HTTP.
debianMirror() {
    local codename mirror
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' 2>/dev/null |
        awk -v r="$codename" '$2 == r && $3 == "deb" { print $1; exit }')
    [ -n "$mirror" ] || { echo "the machine's apt sources name no Debian mirror for $codename" >&2; return 1; }
    if [ -n "${QUATVIEW_APT_PROXY:-}" ] && [[ $mirror == http://* ]]; then
        mirror=$QUATVIEW_APT_PROXY${mirror#http://}
    fi
    echo "$mirror"
}

# startAptProxy FOLDER: starts apt-cacher-ng on the loopback address, with
# its cache in FOLDER and a configuration of its own, and exports
# QUATVIEW_APT_PROXY, its address, so that every root made from then on
# (and every root made inside one) fetches each package from the mirror
# once. Does nothing where the mirror is that proxy already, as inside a
# root of the run. The caller stops it (stopAptProxy).
startAptProxy() {
    local port deadline
    [[ $(QUATVIEW_APT_PROXY="" debianMirror) == http://127.0.0.1:* ]] && return 0
    rm -rf "$1"
    mkdir -p "$1/conf" "$1/cache" "$1/log"
    : >"$1/conf/acng.conf"
    # A free port below 32768, the highest that apt-cacher-ng 3.7 binds.
    port=$(python3 -c '
import random, socket
while True:
    port = random.randrange(20000, 32768)
    try:
        socket.socket().bind(("127.0.0.1", port))
        print(port)
        break
    except OSError:
        pass')
    /usr/sbin/apt-cacher-ng -c "$1/conf" ForeGround=1 BindAddress=127.0.0.1 Port="$port" CacheDir="$1/cache" \
        LogDir="$1/log" SocketPath="$1/socket" PidFile="$1/pid" >"$1/log/output" 2>&1 &
    aptProxy=$!
    deadline=$((SECONDS + 60))
    until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
        if ! kill -0 "$aptProxy" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            cat "$1/log/output" >&2
            echo "apt-cacher-ng did not start on 127.0.0.1:$port" >&2
            return 1
        fi
        sleep 0.1
    done
    export QUATVIEW_APT_PROXY=http://127.0.0.1:$port/
}
stopAptProxy() { [ -z "${aptProxy:-}" ] || kill "$aptProxy" 2>/dev/null || true; }

# makeRoot VERSION ROOT [PACKAGES] [ARCH]: a fresh minimal Debian of that
# release in ROOT, of the machine's architecture or ARCH, made by mmdebstrap
# from the machine's mirror with the PACKAGES (comma-separated; NAME:ARCH is
# another architecture's), and /proc, /sys and /dev mounted as a system has
# them. When QUATVIEW_ROOT_CACHE names a folder, each kind of root is made
# once into it, and ROOT is an overlayfs layer over that pristine one: what
# is done in ROOT goes to ROOT.layer, and the pristine root stays as made.
makeRoot() {
    local arch=${4:-$(dpkg --print-architecture)} pristine
    releaseField "$1" 2 >/dev/null || return 1
    mkdir -p "$2"
    if [ -n "${QUATVIEW_ROOT_CACHE:-}" ]; then
        pristine=$(pristineRoot "$1" "${3:-}" "$arch") || return 1
        mkdir -p "$2.layer/upper" "$2.layer/work"
        mount -t overlay overlay -o "lowerdir=$pristine,upperdir=$2.layer/upper,workdir=$2.layer/work" "$2"
    else
        bootstrap "$1" "$2" "${3:-}" "$arch" || return 1
    fi
    mount -t proc proc "$2/proc"
    mount -t sysfs sysfs "$2/sys"
    # Slave, so that nothing unmounted in the root is unmounted on the machine.
    mount --rbind /dev "$2/dev"
    mount --make-rslave "$2/dev"
}

# pristineRoot VERSION PACKAGES ARCH: the cached pristine root of that kind
# (its release, architecture and packages, named by a hash, as the list may
# be long), made if need be. Stages that run at the same time may want the
# same kind: the first makes it while the others wait on its lock.
pristineRoot() {
    local pristine=$QUATVIEW_ROOT_CACHE/debian$1-$3${2:+-$(echo "$2" | sha256sum | cut -c1-16)}
    mkdir -p "$QUATVIEW_ROOT_CACHE"
    (
        flock 9
        if [ ! -d "$pristine" ]; then
            rm -rf --one-file-system "$pristine.partial"
            bootstrap "$1" "$pristine.partial" "$2" "$3" || exit 1
            mv "$pristine.partial" "$pristine"
        fi
    ) 9>"$pristine.lock" || return 1
    echo "$pristine"
}

# bootstrap VERSION ROOT PACKAGES ARCH: mmdebstrap's part of makeRoot. The
# /usr is merged as debootstrap merges it, rather than by the usrmerge
# package and the Perl it pulls in.
bootstrap() {
    local codename mirror foreign log=$2.mmdebstrap.log
    codename=$(releaseField "$1" 2) || return 1
    mirror=$(debianMirror) || return 1
    foreign=$(echo "$3" | tr , '\n' | sed -n 's/^.*://p' | sort -u | paste -sd, -)
    # The lists stay, as debootstrap leaves them: apt installs there at once.
    # apt-get there deletes what it downloaded once it is installed, as apt
    # does: the run's proxy keeps every package, and a root need not.
    # The root trusts what this machine was told to trust besides Debian's
    # own authorities (a proxy's, say), as anything on its network must:
    # put in place first, ca-certificates takes it in as it is installed.
    # What the caller has open is closed first: mmdebstrap hands apt a
    # descriptor that dash's redirections read as one digit.
    (
        for fd in {3..63}; do eval "exec $fd>&-"; done
        exec mmdebstrap --mode=root --variant=minbase --architectures="$4${foreign:+,$foreign}" \
            --hook-dir=/usr/share/mmdebstrap/hooks/merged-usr --skip=cleanup/apt/lists \
            --setup-hook='[ ! -d /usr/local/share/ca-certificates ] || { mkdir -p "$1/usr/local/share/ca-certificates" && cp -r /usr/local/share/ca-certificates/. "$1/usr/local/share/ca-certificates/"; }' \
            --customize-hook='echo "APT::Keep-Downloaded-Packages \"false\";" >"$1/etc/apt/apt.conf.d/90keep-no-packages"' \
            ${3:+--include="$3"} \
            "$codename" "$2" "$mirror"
    ) >"$log" 2>&1 ||
        { tail -20 "$log" >&2; echo "mmdebstrap of Debian $1 for $4${3:+ with ${3//,/ }} failed" >&2; return 1; }
    rm -f "$log"
}

# runsArch ARCH: whether this machine runs ARCH's programs, in a root too:
# its own, or another's through qemu-user, which binfmt_misc is then set up
# to start, and left so, as installing qemu-user on a booted Debian leaves
# it. When it cannot, says why on standard output. Stages that start at
# once may each set it up: what another has just done counts as done.
runsArch() {
    local qemu conf binfmt=/proc/sys/fs/binfmt_misc
    [ "$1" = "$(dpkg --print-architecture)" ] && return 0
    case $1 in
        arm64) qemu=qemu-aarch64 ;;
        *) echo "no emulator of $1 is known here"; return 1 ;;
    esac
    conf=/usr/lib/binfmt.d/$qemu.conf
    [ -f "$conf" ] || { echo "qemu-user's registration for $1 is not installed ($conf)"; return 1; }
    if [ ! -e "$binfmt/register" ] && ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null &&
        [ ! -e "$binfmt/register" ]; then
        echo "the kernel refused to mount binfmt_misc at $binfmt"
        return 1
    fi
    if [ ! -e "$binfmt/$qemu" ] && ! cat "$conf" 2>/dev/null >"$binfmt/register" && [ ! -e "$binfmt/$qemu" ]; then
        echo "the kernel refused binfmt_misc's registration of $qemu"
        return 1
    fi
    grep -qx enabled "$binfmt/$qemu" || { echo "binfmt_misc's $qemu is disabled"; return 1; }
    # F: the emulator is opened when registered, so it starts programs
    # inside a root, which has none of its own.
    grep -q '^flags: .*F' "$binfmt/$qemu" ||
        { echo "binfmt_misc's $qemu cannot start programs inside a root (no F flag)"; return 1; }
}

# needArch ARCH: ends the proof, saying why, where this machine cannot run
# ARCH's programs (runsArch), as a root of ARCH or a test built for it must.
needArch() {
    local why
    why=$(runsArch "$1") || { echo "cannot run $1 programs here: $why" >&2; exit 1; }
}

# rootProof WORK [CLEANUP]: the opening of a proof that makes fresh Debian
# roots in the folder WORK. A command that fails says so (lib/errors.sh);
# without root, which mmdebstrap and chroot need, it ends at once; the
# proofs' tools are installed (scripts/deps.sh test); and WORK, with what is
# mounted in it, is removed now and when the proof ends, however it ends,
# after the command CLEANUP.
rootProof() {
    . "$(dirname "${BASH_SOURCE[0]}")/errors.sh"
    if [ "$(id -u)" -ne 0 ]; then
        echo "$0 makes fresh Debian roots, which needs root; run it as root (sudo)" >&2
        exit 1
    fi
    scripts/deps.sh test
    trap "${2:+$2; }removeRoot $(printf %q "$1")" EXIT
    removeRoot "$1"
}

# purgeLeavesNothing ROOT PACKAGE LOG: apt purges PACKAGE in ROOT, and none
# of the files it installed is left; folders that other packages share stay,
# as long as something else is in them.
purgeLeavesNothing() {
    local file left=()
    chroot "$1" dpkg -L "$2" >"$3.files" || return 1
    chroot "$1" sh -c "DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $2" >"$3" 2>&1 ||
        { tail -20 "$3" >&2; return 1; }
    while read -r file; do
        if [ -e "$1$file" ] && ! { [ -d "$1$file" ] && [ -n "$(ls -A "$1$file")" ]; }; then
            left+=("$file")
        fi
    done <"$3.files"
    [ ${#left[@]} -eq 0 ] || { printf 'left behind by the purge: %s\n' "${left[@]}" >&2; return 1; }
}

# removeRoot ROOT: unmounts whatever is mounted at ROOT or inside it,
# innermost first, then deletes it and its layer (makeRoot) without ever
# crossing into another file system.
removeRoot() {
    local root mounts
    root=$(realpath -m "$1")
    [ -e "$root" ] || [ -e "$root.layer" ] || return 0
    mountedIn() { findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1'; }
    mountedIn | sort -r | while read -r target; do
        umount -l "$target" 2>/dev/null || true
    done
    mounts=$(mountedIn)
    if [ -n "$mounts" ]; then
        echo "still mounted inside $root, so it is left in place: $mounts" >&2
        return 1
    fi
    rm -rf --one-file-system "$root" "$root.layer"
}
