#!/bin/bash
# Readies the web tests: the npm packages they use, as locked, and the web
# package unpacked into a folder whose name has a space, to be served.
# Usage: setup.sh WEB-ZIP FOLDER
set -euo pipefail
zip=$1
folder=$2
cd "$folder"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
rm -rf served
mkdir -p "served/web page"
unzip -q "$zip" -d "served/web page"
