#!/usr/bin/env bash
# Fuzzes the parsers of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer for a bounded time each (installs clang when missing):
#   bash scripts/fuzz.sh [seconds, default 60] [target ...]
# Targets: profile (settings file), pptx (slidehost's .pptx/zip reader), wire (automation wire
# bodies and object paths), frames (peer socket frames); all of them when none is named.
# LX_FUZZ_RUNS=N runs each target for N executions instead of a time.
set -euo pipefail
cd "$(dirname "$0")/.."
SECS=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(profile pptx wire frames)
missing=()
for p in clang libclang-rt-14-dev pkg-config zlib1g-dev qt6-base-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
OUT=${LX_BUILD_DIR:-build}/fuzz
mkdir -p "$OUT"
FLAGS=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)
read -r -a QT <<<"$(pkg-config --cflags --libs Qt6Core) -fPIC"
read -r -a QTDBUS <<<"$(pkg-config --cflags --libs Qt6Core Qt6DBus) -fPIC"

for t in "${TARGETS[@]}"; do
  case "$t" in
  profile) srcs=(tests/fuzz/profile_fuzz.cpp platform/profile.cpp platform/system_reason.cpp); libs=(); len=4096 ;;
  pptx)
    srcs=(tests/fuzz/pptx_fuzz.cpp slidehost/model/pptx_reader.cpp slidehost/model/zip_archive.cpp
      platform/system_reason.cpp)
    libs=("${QT[@]}" -lz); len=65536 ;;
  wire) srcs=(tests/fuzz/automation_wire_fuzz.cpp platform/dbus/automation_wire.cpp platform/automation.cpp)
    libs=("${QTDBUS[@]}"); len=4096 ;;
  frames)
    srcs=(tests/fuzz/peer_frames_fuzz.cpp platform/dbus/peer_socket.cpp platform/dbus/automation_wire.cpp
      platform/automation.cpp)
    libs=("${QTDBUS[@]}"); len=4096 ;;
  *) echo "unknown target: $t" >&2; exit 2 ;;
  esac
  echo "== $t"
  clang++ "${FLAGS[@]}" "${srcs[@]}" "${libs[@]}" -o "$OUT/${t}_fuzz"
  # New inputs go to the build's corpus; the seeds in tests/fuzz/corpus/TARGET stay as they are.
  mkdir -p "$OUT/corpus/$t"
  if [ -n "${LX_FUZZ_RUNS:-}" ]; then limit=(-runs="$LX_FUZZ_RUNS"); else limit=(-max_total_time="$SECS"); fi
  "$OUT/${t}_fuzz" "${limit[@]}" -max_len="$len" -print_final_stats=1 -artifact_prefix="$OUT/${t}-" \
    "$OUT/corpus/$t" "tests/fuzz/corpus/$t"
done
