#!/usr/bin/env bash
# Configures and builds into build/ (or $LX_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${LX_BUILD_DIR:-build}
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" "$@"
