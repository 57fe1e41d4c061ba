#!/usr/bin/env bash
# Fuzzes the settings file reader and writer with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer for a bounded time: bash scripts/fuzz.sh [seconds, default 60].
set -euo pipefail
cd "$(dirname "$0")/.."
SECS=${1:-60}
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
OUT=${LX_BUILD_DIR:-build}/fuzz
mkdir -p "$OUT/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  tests/fuzz/profile_fuzz.cpp platform/profile.cpp -o "$OUT/profile_fuzz"
# New inputs go to the build's corpus; the seeds in tests/fuzz/corpus stay as they are.
"$OUT/profile_fuzz" -max_total_time="$SECS" -max_len=4096 -print_final_stats=1 -artifact_prefix="$OUT/" "$OUT/corpus" tests/fuzz/corpus
