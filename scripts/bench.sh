#!/usr/bin/env bash
# Runs every benchmark executable of a build folder, then prints one table of the figures with goals
# (bench/goals.tsv): each figure, its goal, and whether it is within.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
results="$build/results"
rm -rf "$results"
mkdir -p "$results"
found=0
for exe in "$build"/bench/*/bench_*; do
    # Build folders hold directories named like the executables (generated sources).
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    found=1
    echo "== $(basename "$exe")"
    "$exe" --benchmark_counters_tabular=true \
        --benchmark_out="$results/$(basename "$exe").json" --benchmark_out_format=json
done
# What a user waits for, again on the large demo store: each figure named with "Large" after its "BM_", and the
# peak after every module's open set against the small store's.
for exe in "$build"/bench/userwaits/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name=$(basename "$exe")
    echo "== $name on the large store"
    KV_BENCH_STORE=large "$exe" --benchmark_counters_tabular=true \
        --benchmark_out="$results/$name-large.json" --benchmark_out_format=json
    python3 scripts/benchlarge.py "$results/$name-large.json"
done
if [ -f "$results/bench_modules.json" ] && [ -f "$results/bench_modules-large.json" ]; then
    python3 scripts/benchlarge.py --peak "$results/bench_modules.json" "$results/bench_modules-large.json" \
        "$results/largestore-peak.json"
fi
if [ "$found" = 1 ]; then
    python3 scripts/benchtable.py bench/goals.tsv "$results"/*.json
else
    echo "no benchmarks built"
fi
