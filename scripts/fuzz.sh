#!/usr/bin/env bash
# Fuzzes the parsers of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer for a bounded time each (installs clang when missing):
#   bash scripts/fuzz.sh [seconds, default 60] [target ...]
# Targets: profile (settings file), pptx (slidehost's .pptx/zip reader), wire (automation wire
# bodies and object paths), frames (peer socket frames); all of them when none is named.
# LX_FUZZ_RUNS=N runs each target for N executions instead of a time. The targets are the ones
# tests/fuzz/CMakeLists.txt builds, here with clang and libFuzzer into build-fuzz/ (or $LX_FUZZ_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
SECS=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(profile pptx wire frames)
declare -A MAXLEN=([profile]=4096 [pptx]=65536 [wire]=4096 [frames]=4096)
for t in "${TARGETS[@]}"; do
  [ -n "${MAXLEN[$t]:-}" ] || { echo "unknown target: $t" >&2; exit 2; }
done
bash scripts/setup.sh clang libclang-rt-14-dev
BUILD=${LX_FUZZ_DIR:-build-fuzz}
FLAGS="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
if [ ! -f "$BUILD/build.ninja" ]; then
  CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLX_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]/%/_fuzz}"

# Recording where every allocation came from halves the pace; a crash is replayed with it:
# build-fuzz/tests/fuzz/TARGET_fuzz ARTIFACT.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
for t in "${TARGETS[@]}"; do
  echo "== $t"
  # New inputs go to the build's corpus; the seeds in tests/fuzz/corpus/TARGET stay as they are.
  mkdir -p "$BUILD/corpus/$t"
  if [ -n "${LX_FUZZ_RUNS:-}" ]; then limit=(-runs="$LX_FUZZ_RUNS"); else limit=(-max_total_time="$SECS"); fi
  "$BUILD/tests/fuzz/${t}_fuzz" "${limit[@]}" -max_len="${MAXLEN[$t]}" -print_final_stats=1 \
    -artifact_prefix="$BUILD/${t}-" "$BUILD/corpus/$t" "tests/fuzz/corpus/$t"
done
