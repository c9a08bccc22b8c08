# Sourced by the scripts that copy this tree somewhere else.

# copyTree FOLDER: this tree's tracked files, as the work tree has them, into
# FOLDER, which is made if need be.
copyTree() {
    mkdir -p "$1"
    git ls-files -z | tar --null -T - -cf - | tar -x -C "$1"
}
