#!/bin/bash
# install_test.sh BUILD EXPECTED INSTALLED_TEST: installs the build under a
# fresh prefix, checks that the tree holds exactly the files listed in
# EXPECTED, that the desktop entry, the AppStream metadata and the manual
# page pass their validators with no finding but those allowed below, and
# runs the installed program.
set -euo pipefail
# The validators' findings are read in one language and in UTF-8, whatever
# the user's locale: with none set, appstreamcli writes its tick as "?".
export LC_ALL=C.UTF-8
build=$1
expected=$2
installedTest=$3

prefix=$(realpath "$(mktemp -d "$build/install-XXXXXX")")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== installed files"
diff -u "$expected" <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)

# What a validator may say, each with the reason it is allowed: whole lines,
# as extended regular expressions. Any other line, on either of its output
# streams, fails the test, as does a failing exit status.
allowed=(
    # appstreamcli's verdict on success, which names how many hints it gave.
    '✔ Validation was successful(\.|: .*)'
    # AppStream 1.0 wants a homepage, which quatview does not have yet;
    # inventing one would send users nowhere. Lowered to a hint below.
    'I: org\.quatview\.quatview:~: url-homepage-missing'
    # The developer tag of AppStream 1.0, which 0.16 (Debian 12) does not know
    # yet; 0.16's developer_name is deprecated in 1.0.
    'I: org\.quatview\.quatview:[0-9]+: unknown-tag developer'
)
validates() {
    local said status=0 line unexpected=()
    said=$("$@" 2>&1) || status=$?
    while IFS= read -r line; do
        [ -z "$line" ] && continue
        local ok=""
        for pattern in "${allowed[@]}"; do
            if [[ "$line" =~ ^${pattern}$ ]]; then
                ok=yes
                break
            fi
        done
        [ -n "$ok" ] || unexpected+=("$line")
    done <<<"$said"
    if [ "$status" -ne 0 ] || [ ${#unexpected[@]} -ne 0 ]; then
        echo "$said"
        echo "failed (status $status, ${#unexpected[@]} lines not allowed): $*" >&2
        return 1
    fi
}
echo "== desktop entry"
validates desktop-file-validate "$prefix/share/applications/quatview.desktop"
echo "== AppStream metadata"
# The homepage finding exists from AppStream 1.0 on; 0.16 rejects an
# override of a finding it does not know.
overrides=()
if [ "$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')" -ge 1 ]; then
    overrides=(--override=url-homepage-missing=info)
fi
validates appstreamcli validate --no-net --pedantic "${overrides[@]}" "$prefix"/share/metainfo/*.metainfo.xml
echo "== manual page"
# As lintian renders it: the page itself goes to standard output, and every
# warning of groff's to standard error.
manWarnings() { MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null; }
validates manWarnings "$prefix/share/man/man1/quatview.1.gz"
echo "== the installed program"
"$(dirname "$0")/../../harness/with-xvfb.sh" "$installedTest" "$prefix"
