#pragma once

// Decoding benchmarks measure the facade against simdjson reading the same bytes without building
// records. Two baselines are measured once per process, each the best of several runs: the bare
// parse, and the parse followed by a walk that reads every key and value (what any decoder must
// at least do). The figures are ratios, so they hold across machines:
//   throughput_ratio   parse-and-walk time over decode time (1.0: as fast as reading every value)
//   parse_only_ratio   bare parse time over decode time

#include "timing.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace kv::bench {

/** Best seconds of `runs` bare parses of `bytes`. */
[[nodiscard]] double parseOnlySeconds(const QByteArray &bytes, int runs = 15);
/** Best seconds of `runs` parses of `bytes`, each followed by a walk over every key and value. */
[[nodiscard]] double parseAndWalkSeconds(const QByteArray &bytes, int runs = 15);

/**
 * Registers the two baselines as benchmarks of their own, "BM_SimdjsonParse" and
 * "BM_SimdjsonParseAndWalk", over the bytes `payload` returns. Call it before the decoding
 * benchmarks are registered so that they are listed first.
 */
bool registerBaselines(const QByteArray &(*payload)());

/**
 * Sets the counters "records", "decode_ms", "parse_and_walk_ms", "throughput_ratio" and "parse_only_ratio"
 * from the best decode time.
 */
void reportDecode(benchmark::State &state, const QByteArray &bytes, double bestSeconds, std::size_t records);

/**
 * Times `decode()` (which returns the decoded records) per iteration, their destruction left out,
 * and reports it with reportDecode().
 */
template <class Decode> void runDecode(benchmark::State &state, const QByteArray &bytes, Decode &&decode)
{
    double best = 1e9;
    std::size_t records = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto decoded = decode();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        records = decoded.size();
        benchmark::DoNotOptimize(decoded);
    }
    reportDecode(state, bytes, best, records);
}

} // namespace kv::bench
