# Sourced by the scripts that copy this tree somewhere else.

# copyTree FOLDER: this tree's files, as the work tree has them, into FOLDER,
# which is made if need be: those that git tracks, or in an export without
# git's history (a Debian root's copy, the rebuild's), all but what the
# builds leave at its top (build-*, dist). Their modes are those of the
# umask, as root too, so that the copy does not carry the checkout's.
copyTree() {
    mkdir -p "$1"
    if [ -e .git ]; then
        git ls-files -z
    else
        find . -mindepth 1 \( -path './build*' -o -path ./dist \) -prune -o ! -type d -printf '%P\0'
    fi | tar --null -T - -cf - | tar -x --no-same-permissions -C "$1"
}
