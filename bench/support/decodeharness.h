#pragma once

// Decoding benchmarks measure the facade against simdjson reading the same bytes without building
// records. Two baselines make each benchmark's floor, each the best of its runs: the bare parse, and the
// parse followed by a walk that reads every key and value (what any decoder must at least do). The
// figures are ratios, so they hold across machines:
//   throughput_ratio   parse-and-walk time over decode time (1.0: as fast as reading every value)
//   parse_only_ratio   bare parse time over decode time
// The floor is run between the benchmark's own decodes, one of each baseline after every decode, so that
// both sides are sampled as often and over the same stretch of time: taken once, in one short stretch after
// the decodes, a load spike on a busy machine moved the floor alone and the ratio with it (one run's ratio
// of 0.83 against 0.61 in the other). Both sides are timed in the calling thread's processor time (its own
// work and the kernel's for it, page faults included), as the other benches are, so that the time the
// thread waits for a core counts on neither side.

#include "timing.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

namespace kv::bench {

/** The best times of the two baselines over the bytes given, sampled one run of each at a time. */
class FloorSamples {
public:
    explicit FloorSamples(const QByteArray &bytes);
    ~FloorSamples();
    FloorSamples(const FloorSamples &) = delete;
    FloorSamples &operator=(const FloorSamples &) = delete;

    /** Times one bare parse and one parse followed by a walk over every key and value. */
    void sample();
    /** Samples until there are at least `runs`. */
    void sampleUpTo(int runs);
    [[nodiscard]] double parseOnlySeconds() const { return m_parseOnly; }
    [[nodiscard]] double parseAndWalkSeconds() const { return m_parseAndWalk; }

private:
    struct Parser;
    const QByteArray &m_bytes;
    std::unique_ptr<Parser> m_parser; // one for every run, as the baselines have always kept theirs
    double m_parseOnly = 1e9;
    double m_parseAndWalk = 1e9;
    int m_runs = 0;
};

/**
 * Registers the two baselines as benchmarks of their own, "BM_SimdjsonParse" and
 * "BM_SimdjsonParseAndWalk", over the bytes `payload` returns. Call it before the decoding
 * benchmarks are registered so that they are listed first.
 */
bool registerBaselines(const QByteArray &(*payload)());

/**
 * Sets the counters "records", "decode_ms", "parse_and_walk_ms", "throughput_ratio" and "parse_only_ratio"
 * from the best decode time and the floor sampled beside it.
 */
void reportDecode(benchmark::State &state, const QByteArray &bytes, double bestSeconds, std::size_t records,
    const FloorSamples &floor);

/**
 * Times `decode()` (which returns the decoded records) per iteration in thread processor time, their
 * destruction left out, samples the floor after each, and reports the best with reportDecode().
 */
template <class Decode> void runDecode(benchmark::State &state, const QByteArray &bytes, Decode &&decode)
{
    FloorSamples floor(bytes);
    double best = 1e9;
    std::size_t records = 0;
    for (auto _ : state) {
        std::optional<std::invoke_result_t<Decode &>> decoded;
        best = std::min(best, threadCpuSecondsOf([&] { decoded.emplace(decode()); }));
        records = decoded->size();
        benchmark::DoNotOptimize(*decoded);
        state.PauseTiming();
        floor.sample();
        state.ResumeTiming();
    }
    floor.sampleUpTo(15); // a short run's floor still takes the best of several
    reportDecode(state, bytes, best, records, floor);
}

} // namespace kv::bench
