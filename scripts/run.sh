#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lecternix with the presentations given (or, on a
# virtual display it starts itself, the sample presentations). Without a display it starts a
# virtual one (Xvfb with a window manager) and says how to look at it; without a session bus it
# starts a private one and says how to reach it from another terminal.
# With --presentation-program impress the files open in LibreOffice Impress and Lecternix drives it.
#   bash scripts/run.sh [--presentation-program slidehost|impress] [presentation files...]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
program=
files=()
while [ $# -gt 0 ]; do
  case "$1" in
  --presentation-program) [ $# -ge 2 ] || { echo "run.sh: --presentation-program needs a name" >&2; exit 2; }
    program=$2; shift 2; continue ;;
  --presentation-program=*) program=${1#*=} ;;
  -*) echo "usage: bash scripts/run.sh [--presentation-program slidehost|impress] [presentation files...]" >&2
    exit 2 ;;
  *) [ -f "$1" ] || { echo "run.sh: no such file: $1" >&2; exit 2; }
    files+=("$(realpath "$1")") ;;
  esac
  shift
done
case "$program" in
"" | slidehost | impress) ;;
*) echo "run.sh: unknown presentation program: $program (slidehost or impress)" >&2; exit 2 ;;
esac
bash scripts/setup.sh
bash scripts/build.sh
BIN=$(realpath "${LX_BUILD_DIR:-build}")
STATE=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$STATE"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

own_display=
own_bus=
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$STATE/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$STATE/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$STATE/display")"
  openbox >/dev/null 2>&1 & pids+=($!)
  own_display=1
  echo "No display: started a virtual one on $DISPLAY."
  echo "Look at it with: /usr/bin/python3 scripts/screenshot.py $DISPLAY shot.png (a picture of the screen),"
  echo "or live with a VNC server: x11vnc -display $DISPLAY (then a VNC viewer on port 5900)."
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  dbus-daemon --session --nofork --print-address=3 3>"$STATE/bus" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$STATE/bus" ] && break; sleep 0.05; done
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$STATE/bus")
  own_bus=1
  echo "Started a private session bus. To open more presentations from another terminal:"
  if [ "$program" = impress ]; then
    echo "  DISPLAY=$DISPLAY soffice --impress FILE"
  else
    echo "  DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS' $BIN/slidehost/slidehost FILE"
  fi
fi

# On a display of its own the samples show what the program is for: the list fills, and the
# window-type sample runs its show in its own window.
show=()
if [ ${#files[@]} -eq 0 ] && [ -n "$own_display" ]; then
  [ "$program" = impress ] || show=(--run-show)
  files=("$ROOT"/samples/speaker-5-slides-builds.pptx "$ROOT"/samples/speaker-3-slides.pptx
         "$ROOT"/samples/window-2-slides.pptx)
  # Impress runs a .ppsx as a show at once, over everything else.
  [ "$program" = impress ] || files+=("$ROOT"/samples/kiosk-4-slides.ppsx)
  if [ "$program" = impress ]; then
    # Copies: Impress writes a lock file beside each file it opens, which an office stopped with
    # this script leaves behind ("Document in Use" at the next start).
    mkdir "$STATE/samples"
    copies=()
    for f in "${files[@]}"; do
      cp "$f" "$STATE/samples/"
      copies+=("$STATE/samples/${f##*/}")
    done
    files=("${copies[@]}")
  fi
fi
if [ "$program" = impress ]; then
  # Impress opens the files (a running office on this profile takes them over); Lecternix attaches
  # to it, or starts it when no file was given.
  if [ ${#files[@]} -gt 0 ]; then
    soffice --impress "${files[@]}" >/dev/null 2>&1 &
    if [ -n "$own_display" ]; then pids+=($!); fi
    echo "Opening in Impress: ${files[*]##*/}"
  fi
  echo "Try it: right-click a presentation in the list and choose \"Make primary\", then press \"Show\"."
elif [ ${#files[@]} -gt 0 ]; then
  # A slidehost that runs already takes the files over and this one ends at once. On the desktop's
  # own display and bus it keeps running after Lecternix, as a presentation program does.
  "$BIN/slidehost/slidehost" "${show[@]}" "${files[@]}" &
  if [ -n "$own_display$own_bus" ]; then pids+=($!); fi
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:PowerPoint.Application 2>/dev/null | grep -q true && break
    sleep 0.05
  done
  echo "Opened: ${files[*]##*/}"
  echo "Try it: right-click a presentation in the list and choose \"Make primary\", then press \"Show\"."
fi
# Without the option the settings file's choice holds.
args=()
[ -z "$program" ] || args=(--presentation-program "$program")
# Not exec'd: what was started above is stopped when the program ends. In the background so that
# a signal to this script stops it at once (bash waits for a program in the foreground first).
"$BIN/app/lecternix" "${args[@]}" &
pids+=($!)
wait $!
