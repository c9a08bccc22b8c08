#!/bin/bash
# Readies the web tests: the npm packages they use, as locked, and the web
# package unpacked into FOLDER/served/SERVED-FOLDER, to be served.
# Usage: setup.sh WEB-ZIP FOLDER SERVED-FOLDER
set -euo pipefail
zip=$1
folder=$2
served=$3
cd "$folder"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
rm -rf served
mkdir -p "served/$served"
unzip -q "$zip" -d "served/$served"
