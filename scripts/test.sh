#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test layer: unit, window and end to end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd "${LX_BUILD_DIR:-build}"
ctest --output-on-failure -j2 "$@"
