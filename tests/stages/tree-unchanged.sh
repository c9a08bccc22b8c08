#!/bin/bash
# The tree_unchanged stage: the run left the source tree as the clone had it.
set -euo pipefail
cd "$(dirname "$0")/../.."
changed=$(git status --porcelain)
[ -z "$changed" ] || { echo "the run changed the source tree:"; echo "$changed"; exit 1; }
echo "the source tree is as the clone had it"
