#!/bin/bash
# Runs a stage of the graph (graph.txt): its command, by sh from the top of
# the tree, where this machine offers what the stage needs (NEED, the
# "where" column, lib/stages.sh); where it does not, says why and ends with
# status 77, which CTest counts as skipped. Last, the processor time of what
# it ran, for the test command's table (table.py).
# Usage: tests/stages/stage.sh NEED COMMAND
set -euo pipefail
cd "$(dirname "$0")/../.."
# As root, each stage in namespaces of its own: the mounts of its roots and
# every process it started end with it, however it ends, while the rest of
# the run goes on.
. lib/namespaces.sh
ownNamespaces QUATVIEW_STAGE_NAMESPACES "$PWD/tests/stages/stage.sh" "$@"
. lib/stages.sh
why=$(whyNotHere "$1")
if [ -n "$why" ]; then
    echo "skipped: $why"
    exit 77
fi
status=0
sh -ec "$2" || status=$?
# times: the shell's own, then its children's user and system time; in
# this shell, as a pipe's subshell would count only its own children.
times > >(awk 'NR == 2 { split($1 " " $2, t, /[ms ]+/); printf "processor time: %.0f s\n", t[1] * 60 + t[2] + t[3] * 60 + t[4] }')
wait $!
exit "$status"
