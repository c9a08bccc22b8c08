# Sourced by the stages of the test command's graph (tests/stages): whether
# this machine can run one, found out as the stage starts, not when the
# graph is configured.

. "$(dirname "${BASH_SOURCE[0]}")/debian.sh"

# whyNotHere NEED: nothing when this machine offers what a stage needs, the
# graph's "where" column (tests/stages/graph.txt); else why not, on one line:
#   -         nothing
#   roots     fresh Debian roots of this release: root, on a release of lib/releases
#   arm64     those, and arm64's programs under emulation, which this sets up
#             (runsArch) where the system has not
#   releases  those, and the other releases' roots
#   ci        a run under CI=true
# The test command's options reach it as the graph's settings
# QUATVIEW_STAGE_ARM64 (none: --no-arm64) and QUATVIEW_STAGE_RELEASES
# (this: --this-release), which CTest hands each stage.
whyNotHere() {
    local arch why
    case $1 in
        -) ;;
        roots)
            if [ "$(id -u)" -ne 0 ]; then
                echo "it makes fresh Debian roots with mmdebstrap, which needs root (run the test command as root)"
            elif ! supportedReleases | grep -qx "$(machineRelease)"; then
                echo "this machine does not run one of the Debian releases in lib/releases ($(supportedReleases | sed 's/^/Debian /' | paste -sd, - | sed 's/,/, /g'))"
            fi ;;
        arm64)
            arch=$(dpkg --print-architecture)
            if [ "$arch" != amd64 ]; then
                echo "this machine is $arch: its own packages are built and tested natively"
            elif [ "${QUATVIEW_STAGE_ARM64:-}" = none ]; then
                echo "--no-arm64 was given"
            elif why=$(whyNotHere roots) && [ -n "$why" ]; then
                echo "$why"
            elif ! why=$(runsArch arm64); then
                echo "this machine cannot run arm64 programs: $why"
            fi ;;
        releases)
            if [ "${QUATVIEW_STAGE_RELEASES:-}" = this ]; then
                echo "--this-release was given"
            else
                whyNotHere roots
            fi ;;
        ci)
            [ "${CI:-}" = true ] || echo "only under CI=true, since a working tree may hold changes of its own" ;;
        *) echo "no such need of a stage: $1" >&2; return 2 ;;
    esac
}
