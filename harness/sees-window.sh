#!/bin/bash
# sees-window.sh TITLE LIMIT COMMAND...: runs the command, which is to open a
# window titled TITLE on the display named by DISPLAY within LIMIT seconds
# and keep it open; then ends the command. Fails if no such window showed,
# or if the command ended first.
set -euo pipefail
title=$1
limit=$2
shift 2

"$@" &
command=$!
trap 'kill "$command" 2>/dev/null || true' EXIT
deadline=$((SECONDS + limit))
until xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\": ("; do
    if ! kill -0 "$command" 2>/dev/null; then
        status=0
        wait "$command" || status=$?
        echo "$* ended with status $status before a window titled $title showed" >&2
        exit 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "no window titled $title within $limit s; saw:" >&2
        xwininfo -root -tree 2>/dev/null | grep '"' >&2 || true
        exit 1
    fi
    sleep 0.1
done
echo "a window titled $title is open"
