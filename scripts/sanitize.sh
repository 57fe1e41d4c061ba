#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or $LX_ASAN_DIR) and
# runs the unit, window and end-to-end tests there; extra arguments go to ctest (e.g. -R unit).
# Every sanitizer report of every process the tests start (the program, slidehost, drivers) is
# written to a log of its own; any such log fails the run, also when the test itself passed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=${LX_ASAN_DIR:-build-asan}
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
LINK="$FLAGS"
# GCC's shared UBSan runtime hands its log path to the ASan runtime's copy and writes its own
# reports to standard error, where a started process's reports are lost: linked in, it keeps it.
if "${CXX:-c++}" --version 2>/dev/null | head -1 | grep -qv clang; then LINK="$LINK -static-libubsan"; fi
# Configured every time: a changed flag rebuilds what it must, an unchanged one nothing.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LINK" -DCMAKE_SHARED_LINKER_FLAGS="$LINK" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

REPORTS=$(mktemp -d "${TMPDIR:-/tmp}/lx-sanitize.XXXXXX")
trap 'rm -rf "$REPORTS"' EXIT
SUPP="$PWD/tests/sanitize"
export ASAN_OPTIONS="log_path=$REPORTS/asan:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$REPORTS/ubsan:print_stacktrace=1:halt_on_error=1:suppressions=$SUPP/ubsan.supp"

status=0
(cd "$BUILD" && ctest --output-on-failure -j2 "$@") || status=$?
if compgen -G "$REPORTS/*" >/dev/null; then
  echo "Sanitizer reports:"
  for f in "$REPORTS"/*; do
    echo "=== $f"
    head -c 20000 "$f"
  done
  status=1
fi
exit $status
