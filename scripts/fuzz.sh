#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ in the test build (clang's libFuzzer with AddressSanitizer and UBSan; make
# configure-test sets it up) and runs each for SECONDS from its committed seeds and what earlier runs found.
#   scripts/fuzz.sh [SECONDS]     seconds per target, 30 by default
# Fails on a crash, a sanitizer report, an escaping exception or a round-trip mismatch; the input that
# failed is kept under <build>/fuzz/findings/<target>/ (run the target on it to see the report again).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${FUZZ_BUILD:-build/test}
jobs=${JOBS:-$(nproc)}

IFS=';' read -r -a targets < "$build/fuzz/fuzzers.txt" || true
# After make test they are built already; this builds what changed since.
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
# The sanitizers name functions and lines in a report only with a symbolizer they can find.
ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)}
export ASAN_SYMBOLIZER_PATH
status=0
for target in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/$target"
  findings="$build/fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  if [ -f "fuzz/$target.dict" ]; then options+=(-dict="fuzz/$target.dict"); fi
  echo "fuzz: $target for $seconds s"
  # New inputs go to the build's corpus; the committed seeds are only read.
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
       LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0" \
       UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
       "$build/fuzz/$target" "${options[@]}" "$corpus" "fuzz/corpus/$target"; then
    echo "fuzz: $target failed; the input is in $findings/" >&2
    status=1
  fi
done
exit $status
