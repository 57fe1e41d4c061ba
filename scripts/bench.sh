#!/usr/bin/env bash
# Builds and runs the benchmarks: each bench/*.py starts what its benchmark needs (an X server...);
# a benchmark without a driver of its own runs as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
LX_BUILD="$(cd "${LX_BUILD_DIR:-build}" && pwd)"
export LX_BUILD LX_SOURCE="$PWD"
status=0
for b in bench/*.py; do
  echo "== $b"
  /usr/bin/python3 "$b" || status=1
done
for src in bench/*.cpp; do
  n=$(basename "$src" .cpp)
  [ -e "bench/$n.py" ] && continue
  echo "== bench/$n"
  "$LX_BUILD/bench/$n" || status=1
done
exit $status
