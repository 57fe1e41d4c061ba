#!/usr/bin/env bash
# Configures and builds into build/ (or $LX_BUILD_DIR), for the prefix /usr a package installs to:
# `cpack -G DEB` in that folder makes the package (bash scripts/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${LX_BUILD_DIR:-build}
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$BUILD" -j"$(nproc)" "$@"
