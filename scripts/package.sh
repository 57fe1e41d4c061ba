#!/usr/bin/env bash
# Builds the Debian package into build/ (or $LX_BUILD_DIR) and prints its path. Install it with
# `sudo apt-get install ./build/lecternix_*.deb`, remove it with `sudo apt-get remove lecternix`.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${LX_BUILD_DIR:-build}
bash scripts/setup.sh
# A folder configured earlier for another prefix moves to /usr, where a package installs.
if [ -f "$BUILD/build.ninja" ]; then cmake -DCMAKE_INSTALL_PREFIX=/usr "$BUILD" >/dev/null; fi
bash scripts/build.sh
cd "$BUILD"
cpack -G DEB >/dev/null
ls -1 "$PWD"/lecternix_*.deb
