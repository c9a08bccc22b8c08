# Sourced by the commands that sign with the releaser's key (the APT
# repository's indexes, a release's checksums): gpg as they run it, and
# the checks of the key they are given.

# checkSigningKey COMMAND KEY GPG...: fails, saying why and what to do,
# unless KEY is a whole fingerprint whose secret key GPG (gpg with its
# options) holds, of a key that Debian 13's apt accepts: its Sequoia refuses
# SHA-1 self-signatures and RSA or DSA keys under 2048 bits, which Debian
# 12's gpgv still takes. Prints the fingerprint in capitals.
checkSigningKey() {
    local command=$1 key=${2^^} listing weak
    shift 2
    if ! [[ $key =~ ^([0-9A-F]{40}|[0-9A-F]{64})$ ]]; then
        echo "$command: name the key by its whole fingerprint (40 hexadecimal digits), not '$key'" >&2
        return 2
    fi
    if ! listing=$("$@" --with-colons --fixed-list-mode --list-secret-keys "$key" 2>&1); then
        echo "$listing" >&2
        echo "$command: no secret key $key in the GnuPG home; gpg --list-secret-keys lists those that can sign" >&2
        return 1
    fi
    listing=$("$@" --with-colons --fixed-list-mode --list-sigs "$key")
    weak=$(echo "$listing" | awk -F: '
        $1 == "pub" { own = $5 }
        ($1 == "pub" || $1 == "sub") && ($4 == 1 || $4 == 2 || $4 == 3 || $4 == 16 || $4 == 17) && $3 < 2048 {
            print "its " ($1 == "pub" ? "primary key" : "subkey " $5) " is " ($4 == 17 ? "DSA" : $4 == 16 ? "Elgamal" : "RSA") " of " $3 " bits, under 2048"
        }
        $1 == "sig" && $5 == own && ($16 == 1 || $16 == 2 || $16 == 3) {
            print "its self-signature" ($10 == "" ? " of a subkey" : " on " $10) " is made with SHA-1 or a weaker hash"
        }' | sort -u)
    if [ -n "$weak" ]; then
        {
            echo "$command: Debian 13's apt would refuse the key $key:"
            echo "$weak" | sed 's/^/  /'
            echo "Make a key it accepts, ed25519 (or RSA of 4096 bits), and sign with that one:"
            echo "  gpg --quick-gen-key 'quatview archive <you@example.org>' ed25519 sign never"
        } >&2
        return 1
    fi
    echo "$key"
}

# noKeyNamed COMMAND USAGE: says that the key must be named, and how to make one.
noKeyNamed() {
    cat >&2 <<WHY
$1: name the key that signs, by its fingerprint:
  $2
apt trusts no repository without a signature, and a checksum proves nothing
unsigned. The fingerprints of the keys you can sign with are listed by
gpg --list-secret-keys; to make one:
  gpg --quick-gen-key 'quatview archive <you@example.org>' ed25519 sign never
WHY
}

# newGnupgHome: makes an empty GnuPG home for a proof's throwaway keys and
# prints its path: a temporary folder, as gpg-agent puts its sockets in the
# home, and a socket's path holds at most 107 bytes, which a home deep in a
# clone's folders passes ("gpg: failed to start agent").
newGnupgHome() { mktemp -d "${TMPDIR:-/tmp}/gnupg.XXXXXX"; }
