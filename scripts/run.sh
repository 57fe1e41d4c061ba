#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lecternix. Without a display it starts a virtual one
# (Xvfb with a window manager) and says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BIN=${LX_BUILD_DIR:-build}
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp -noreset >"/tmp/lecternix-xvfb.$$" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "/tmp/lecternix-xvfb.$$" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "/tmp/lecternix-xvfb.$$")"
  openbox >/dev/null 2>&1 & pids+=($!)
  echo "No display: started a virtual one on $DISPLAY."
  echo "Look at it with: DISPLAY=$DISPLAY xwd -root | convert xwd:- shot.png (or x11vnc -display $DISPLAY)"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$BIN/app/lecternix"
fi
"$BIN/app/lecternix"
