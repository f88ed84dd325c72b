// A cache hit of a 2 MB shift list against reading and parsing the same file directly.
//   hit        - validatedSharedValue() of a cache whose file was just stored: a file stamp check and
//                the cache's own decoded list, shared (no read, no parse, no copy);
//   copy       - validatedStoreValue(), the form the cache layers' loads still hand on: the same check
//                and a copy of every shift, so that their callers may change what they got;
//   read_parse - read the whole file and decode it as the list of shifts.
// The counters are the times per call, the hit's and the copy's ratio to read_parse, and the file size.
// The hit used to be the copy; the copy is what a shared hit saves.

#include "dto/schedule/shiftdto.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/util/appgroup.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

using Shifts = std::vector<kv::ShiftDTOPtr>;

QByteArray twoMegabytesOfShifts()
{
    Shifts shifts;
    qsizetype size = 2;
    for (int i = 0; size < 2 * 1024 * 1024; ++i) {
        auto s = std::make_shared<kv::ShiftDTO>();
        s->shiftID = 9000000 + i;
        s->ownerID = 4000 + i % 120;
        s->startDate = QStringLiteral("2024-%1-%2")
                           .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                           .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        s->startTime = QStringLiteral("%1:%2")
                           .arg(6 + i % 12, 2, 10, QLatin1Char('0'))
                           .arg((i * 15) % 60, 2, 10, QLatin1Char('0'));
        s->duration = 240 + (i % 8) * 30;
        s->jobID = 10 + i % 9;
        s->roleID = 3 + i % 4;
        s->locationID = 70 + i % 5;
        s->scheduled = true;
        s->dayPartID = 1 + i % 3;
        s->regHours = 4.5 + (i % 8) * 0.5;
        s->regPay = 7250 + i % 300;
        s->clientID = 512;
        s->totalCost = 9000 + i % 1000;
        if (i % 4 == 0)
            s->shiftNote = QStringLiteral("Cover the front register until the second cashier arrives");
        size += kv::json::encode(*s).size() + 1;
        shifts.push_back(std::move(s));
    }
    return kv::json::encode(shifts);
}

void BM_ShiftListCacheHit(benchmark::State &state)
{
    QTemporaryDir group;
    qputenv(kv::AppGroup::overrideVariable, QFile::encodeName(group.path()));
    const QByteArray body = twoMegabytesOfShifts();
    kv::LocalCache<Shifts> cache(kv::StorageType::cache, QStringLiteral("ShiftsCacheLayer-shifts"), 3600);
    cache.save(body); // as the engine stores a fetched body: the in-memory copy is dropped
    std::size_t count = 0;
    (void)cache.validatedStoreValue(); // the first read after a store decodes once

    double hit = 0;
    double copy = 0;
    double readParse = 0;
    const int calls = 20;
    for (auto _ : state) {
        const double hitRun = kv::bench::secondsOf([&] {
            for (int i = 0; i < calls; ++i) {
                const auto value = cache.validatedSharedValue();
                count += value ? value->size() : 0;
            }
        });
        hit += hitRun;
        copy += kv::bench::secondsOf([&] {
            for (int i = 0; i < calls; ++i) {
                const auto value = cache.validatedStoreValue();
                count += value ? value->size() : 0;
            }
        });
        readParse += kv::bench::secondsOf([&] {
            for (int i = 0; i < calls; ++i) {
                QFile file(cache.fileURL());
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                count += kv::json::decode<Shifts>(file.readAll()).size();
            }
        });
        state.SetIterationTime(hitRun / calls);
    }
    benchmark::DoNotOptimize(count);
    const double perRun = double(state.iterations()) * calls;
    state.counters["file_kb"] = double(body.size()) / 1024.0;
    state.counters["hit_ms"] = 1000.0 * hit / perRun;
    state.counters["copy_ms"] = 1000.0 * copy / perRun;
    state.counters["read_parse_ms"] = 1000.0 * readParse / perRun;
    state.counters["hit_vs_read_parse"] = hit / readParse;
    state.counters["copy_vs_read_parse"] = copy / readParse;
    qunsetenv(kv::AppGroup::overrideVariable);
}

BENCHMARK(BM_ShiftListCacheHit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
