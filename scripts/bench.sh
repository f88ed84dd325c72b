#!/usr/bin/env bash
# Runs every benchmark executable of a build folder.
set -euo pipefail
build=${1:-build/bench}
found=0
for exe in "$build"/bench/*/bench_*; do
    # Build folders hold directories named like the executables (generated sources).
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    found=1
    echo "== $(basename "$exe")"
    "$exe" --benchmark_counters_tabular=true
done
[ "$found" = 1 ] || echo "no benchmarks built"
