# Sourced by the test command and its stages, first thing.

# ownNamespaces MARK COMMAND...: as root, unless the variable MARK is set,
# runs COMMAND in place of this script, in mount and PID namespaces of its
# own, with MARK set to yes: every mount made there and every process
# started there (a browser in a process group of its own among them) end
# with it however it ends, SIGKILL or a time limit too, as the first
# process of a PID namespace takes every other with it, and a mount
# namespace its mounts. --kill-child ends what runs inside when unshare
# itself is killed. Where the machine refuses namespaces (a container
# without the right), tried first, it returns, and the script goes on
# without them.
ownNamespaces() {
    local mark=$1
    shift
    if [ "$(id -u)" -eq 0 ] && [ -z "${!mark:-}" ] &&
        unshare --mount --propagation private --pid --fork --mount-proc true 2>/dev/null; then
        exec env "$mark=yes" unshare --mount --propagation private --pid --fork --kill-child --mount-proc "$@"
    fi
}
