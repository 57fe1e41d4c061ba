#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lecternix. Without a display it starts a virtual one
# (Xvfb with a window manager) and says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BIN=${LX_BUILD_DIR:-build}
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -f "/tmp/lecternix-xvfb.$$"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp -noreset >"/tmp/lecternix-xvfb.$$" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "/tmp/lecternix-xvfb.$$" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "/tmp/lecternix-xvfb.$$")"
  openbox >/dev/null 2>&1 & pids+=($!)
  echo "No display: started a virtual one on $DISPLAY."
  echo "Look at it with: /usr/bin/python3 scripts/screenshot.py $DISPLAY shot.png (a picture of the screen),"
  echo "or live with a VNC server: x11vnc -display $DISPLAY (then a VNC viewer on port 5900)."
fi
# Not exec'd: the virtual display started above is stopped when the program ends.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  dbus-run-session -- "$BIN/app/lecternix"
else
  "$BIN/app/lecternix"
fi
