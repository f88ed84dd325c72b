// Formats and parses the start and end times of 10,000 shifts in a store zone three ways:
//   reused   - one formatter built before the loop (nothing is constructed per call);
//   cached   - a formatter asked for per call, as the kit's callers do (a clone of a cached prototype);
//   new_icu  - a new ICU formatter and calendar built per call.
// The counters are the three totals and the cached path's ratios against the other two.
// "mismatches" counts the times of the repeated autumn hour, which read back as its first occurrence.
//
// Once plain patterns were written and read without ICU's formatter, a round trip cost about 3,700
// instructions (callgrind) and asking for the formatter 1,400 more: the set-up's key built as one text
// (nine parts), its hash looked up under the cache's lock, and a new Impl per formatter (an allocation,
// a mutex, four counted holds), freed again after the call. The cached path came to 1.48-1.52 of the
// reused one. Now each thread keeps its eight most recent prototypes, found by the options as given
// (their texts compared by storage first; the device environment where the options leave the locale or
// zone to it), an unchanged formatter holds only its prototype and takes no lock, and each thread keeps a
// few freed Impl blocks for the next formatter. Asking again costs 332 instructions beyond a reused
// formatter's round trip (1.09): the recent prototypes' walk 159, the Impl's block and counted hold 100,
// its release 70. Timed on one core of the loaded machine (load 12-14), seven runs: 1.03-1.11, median
// 1.04. Tried on the way: unchanged formatters sharing one Impl per set-up (263 instructions, timed
// about 0.98), which changes the formatter's header and so rebuilds most of the app for every engineer.
// The three ways are now timed in the thread's processor time, as the other benchmarks are: the wall
// clock counted the time the thread waited while other builds ran (a run of the busy machine read 1.25
// where its neighbours read 1.06). And the reused floor was measured once an iteration, right after the
// new-ICU loop had left the caches and the allocator to it, so the floor ran cold and the cached path,
// measured after it, warm: the floor now runs five times an iteration in turn with the cached path, and
// the figure is the median of the pairs' ratios. Before, wall clock, seven runs (load 8.5-10):
// 1.02-1.06; processor time alone, four runs: 1.04-1.05 (reused 4.5-4.9 ms); alternated, four runs
// (load 7): 1.10-1.12 (reused 4.1-4.2 ms, cached 4.5-4.7 ms). So the cached path costs about a tenth
// more than one reused formatter, some 20 ns a formatter, at the goal: its counted hold on the
// prototype (two atomic operations), the Impl's block and the recent prototypes' walk.
//
// Next, the prototype held without a count, and no header change: the process keeps the prototypes of
// the first 512 set-ups it meets until it ends (those after them are held, counted, by their formatters
// and dropped from its cache as before), and the unchanged formatters of a kept prototype share one
// state, made on first use, which the state's destroying delete leaves alone. Asking again then takes
// no allocation and no atomic operation; the thread's last prototype is checked inline by where the
// options' texts lie, the walk of the recent ones left to a call of its own; the freed-Impl blocks went.
// Callgrind, one round trip (two formatters asked for) beyond a reused formatter's 3,575 instructions:
// 637 before, 402 with the shared state, 288 with the inline check (144 a formatter). Processor time on
// the loaded machine (load 6-40): 1.108-1.111 before (three runs), 1.04-1.06 after (thirteen runs).
// Tried and not kept: matching a packed record of the options' storage (pointers, sizes, small fields)
// instead of field by field, 9 instructions more a formatter.

#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int shiftCount = 10000;
const char16_t pattern[] = u"yyyy-MM-dd HH:mm";
const char16_t zoneName[] = u"America/Chicago";

struct Shift {
    kv::Instant start;
    kv::Instant end;
};

std::vector<Shift> makeShifts()
{
    std::vector<Shift> shifts;
    shifts.reserve(shiftCount);
    // From January 2024 on, one shift every 53 minutes, 4 to 10 hours long: the range crosses
    // both daylight-saving changes of the year.
    for (int i = 0; i < shiftCount; ++i) {
        const double start = 1704067200.0 + 60.0 * 53.0 * i;
        shifts.push_back({kv::Instant{start}, kv::Instant{start + 3600.0 * (4 + i % 7)}});
    }
    return shifts;
}

kv::DateFormatOptions storeOptions()
{
    kv::DateFormatOptions o;
    o.locale = QStringLiteral("en_US_POSIX");
    o.timeZone = kv::TimeZone::named(QString::fromUtf16(zoneName));
    o.calendar = kv::CalendarKind::gregorian;
    o.calendarLocale = QStringLiteral("en_US_POSIX");
    return o;
}

int roundTrip(const kv::DateFormatter &fmt, kv::Instant t)
{
    const auto back = fmt.date(fmt.string(t));
    return back && *back == t ? 0 : 1;
}

std::unique_ptr<icu::SimpleDateFormat> newIcuFormatter()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("en_US_POSIX");
    auto fmt = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern), locale, status);
    auto *cal = new icu::GregorianCalendar(icu::TimeZone::createTimeZone(icu::UnicodeString(zoneName)), locale, status);
    cal->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    fmt->adoptCalendar(cal);
    return fmt;
}

int roundTripNewIcu(kv::Instant t)
{
    icu::UnicodeString text;
    newIcuFormatter()->format(t.toUDate(), text);
    icu::ParsePosition pos(0);
    const UDate back = newIcuFormatter()->parse(text, pos);
    return pos.getErrorIndex() < 0 && back == t.toUDate() ? 0 : 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_ShiftTimesInStoreZone(benchmark::State &state)
{
    const std::vector<Shift> shifts = makeShifts();
    const kv::DateFormatOptions options = storeOptions();
    const QString storePattern = QString::fromUtf16(pattern);
    constexpr int pairs = 5; // reused and cached runs, in turn, per iteration
    double reused = 0;
    double cached = 0;
    double newIcu = 0;
    std::vector<double> pairRatios;
    int mismatches = 0; // of one pass of each way per iteration
    int repeated = 0;
    for (auto _ : state) {
        double cachedRuns = 0;
        for (int pair = 0; pair < pairs; ++pair) {
            int &count = pair == 0 ? mismatches : repeated;
            const double reusedRun = kv::bench::threadCpuSecondsOf([&] {
                const kv::DateFormatter fmt = kv::DateFormatter::withPattern(storePattern, options);
                for (const Shift &s : shifts)
                    count += roundTrip(fmt, s.start) + roundTrip(fmt, s.end);
            });
            const double cachedRun = kv::bench::threadCpuSecondsOf([&] {
                for (const Shift &s : shifts) {
                    count += roundTrip(kv::DateFormatter::withPattern(storePattern, options), s.start);
                    count += roundTrip(kv::DateFormatter::withPattern(storePattern, options), s.end);
                }
            });
            reused += reusedRun;
            cached += cachedRun;
            cachedRuns += cachedRun;
            pairRatios.push_back(cachedRun / reusedRun);
        }
        newIcu += kv::bench::threadCpuSecondsOf([&] {
            for (const Shift &s : shifts)
                mismatches += roundTripNewIcu(s.start) + roundTripNewIcu(s.end);
        });
        state.SetIterationTime(cachedRuns / pairs);
    }
    benchmark::DoNotOptimize(repeated);
    const double runs = double(state.iterations());
    state.counters["reused_ms"] = 1000.0 * reused / (runs * pairs);
    state.counters["cached_ms"] = 1000.0 * cached / (runs * pairs);
    state.counters["new_icu_ms"] = 1000.0 * newIcu / runs;
    state.counters["cached_vs_reused"] = median(pairRatios);
    state.counters["cached_vs_new_icu"] = cached / pairs / newIcu;
    state.counters["mismatches"] = mismatches;
}

BENCHMARK(BM_ShiftTimesInStoreZone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
