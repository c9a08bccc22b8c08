#!/bin/bash
# Runs a stage of the graph (graph.txt): its command, by sh from the top of
# the tree, where this machine offers what the stage needs (NEED, the
# "where" column, lib/stages.sh); where it does not, says why and ends with
# status 77, which CTest counts as skipped.
# Usage: tests/stages/stage.sh NEED COMMAND
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/stages.sh
why=$(whyNotHere "$1")
if [ -n "$why" ]; then
    echo "skipped: $why"
    exit 77
fi
exec sh -ec "$2"
