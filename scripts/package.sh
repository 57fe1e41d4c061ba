#!/usr/bin/env bash
# Builds the Debian package into build/ (or $LX_BUILD_DIR) and prints its path. Install it with
# `sudo apt-get install ./build/lecternix_*.deb`, remove it with `sudo apt-get remove lecternix`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd "${LX_BUILD_DIR:-build}"
cpack -G DEB >/dev/null
ls -1 "$PWD"/lecternix_*.deb
