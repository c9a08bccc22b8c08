#!/bin/bash
# The packages stage: the release packages in build-package/dist, built
# without the build's own tests, which the suite runs; with arm64's, which
# the arm64_packages stage built, where this machine runs the arm64 stages.
set -euo pipefail
cd "$(dirname "$0")/../.."
. lib/stages.sh
export DEB_BUILD_OPTIONS=nocheck
if [ -z "$(whyNotHere arm64)" ]; then
    QUATVIEW_ARCH_PACKAGES=$PWD/build-arm64/dist scripts/package.sh --arch arm64 build-package/dist
else
    scripts/package.sh build-package/dist
fi
