// Decoding throughput of shift records against simdjson parsing the same bytes without building
// records. The figure to watch is the counter "throughput_ratio": decode throughput over bare
// parse throughput, both measured in this run (1.0 would be as fast as the bare parse).

#include "dto/rules/mbpcount.h"
#include "dto/schedule/shiftdto.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// About 5 MB of shifts as the schedule endpoints send them; optional keys appear about half the time.
QByteArray generate(std::size_t targetBytes)
{
    std::mt19937 rng(7);
    QByteArray out = "[";
    for (int i = 0; std::size_t(out.size()) < targetBytes; ++i) {
        if (i)
            out += ',';
        QByteArray s = "{\"operationId\":0,\"id\":" + QByteArray::number(500000 + i) + ",\"ownerId\":" + QByteArray::number(rng() % 4000)
            + ",\"startDate\":\"2024-03-" + QByteArray::number(10 + i % 18) + "\",\"startTime\":\""
            + QByteArray::number(10 + rng() % 12) + ":" + (rng() % 2 ? "00" : "30") + "\",\"duration\":" + QByteArray::number(240 + rng() % 300)
            + ",\"jobId\":" + QByteArray::number(rng() % 40) + ",\"roleId\":" + QByteArray::number(rng() % 6)
            + ",\"locationId\":" + QByteArray::number(rng() % 30) + ",\"house\":" + (rng() % 9 ? "false" : "true")
            + ",\"scheduled\":true,\"dayPartId\":" + QByteArray::number(rng() % 5) + ",\"regHours\":"
            + QByteArray::number(4 + (rng() % 16) * 0.25) + ",\"ovtHours\":" + QByteArray::number((rng() % 4) * 0.5)
            + ",\"regPay\":" + QByteArray::number(rng() % 20000) + ",\"ovtPay\":" + QByteArray::number(rng() % 3000)
            + ",\"rtrPay\":0,\"minPay\":0,\"clientId\":" + QByteArray::number(100 + rng() % 3) + ",\"special\":false,\"totalCost\":"
            + QByteArray::number(rng() % 25000);
        if (rng() % 2)
            s += ",\"reason\":\"Coverage for a sick call\",\"reasonType\":\"INVOLUNTARY\",\"reasonCode\":\"SICK\"";
        if (rng() % 2)
            s += ",\"shiftNote\":\"Bring the keys\"";
        if (rng() % 2)
            s += ",\"specialEventId\":" + QByteArray::number(rng() % 90);
        s += QByteArray(",\"temporary\":false,\"offered\":") + (rng() % 7 ? "false" : "true");
        if (rng() % 2)
            s += ",\"laborPositionsList\":[{\"laborPositionId\":" + QByteArray::number(rng() % 9)
                + ",\"name\":\"Shift lead\",\"shortName\":\"SL\",\"start\":\"2024-03-10T14:00:00.000Z\",\"end\":\"2024-03-10T18:00:00.000Z\"}]";
        s += QByteArray(",\"consentRequired\":") + (rng() % 2 ? "true" : "false")
            + ",\"consentSent\":false,\"outsideRegularSchedule\":false,\"outsideGoodFaithEstimates\":false}";
        out += s;
    }
    return out + ']';
}

const QByteArray &payload()
{
    static const QByteArray bytes = generate(std::size_t(5) << 20);
    return bytes;
}

double bestParseSeconds()
{
    // The baseline, measured once per process: the best of several bare parses.
    static const double seconds = [] {
        simdjson::dom::parser parser;
        const QByteArray &bytes = payload();
        double best = 1e9;
        for (int i = 0; i < 15; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            auto doc = parser.parse(bytes.constData(), std::size_t(bytes.size()), true);
            benchmark::DoNotOptimize(doc.error());
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }();
    return seconds;
}

void BM_SimdjsonParse(benchmark::State &state)
{
    simdjson::dom::parser parser;
    const QByteArray &bytes = payload();
    for (auto _ : state) {
        auto doc = parser.parse(bytes.constData(), std::size_t(bytes.size()), true);
        benchmark::DoNotOptimize(doc.error());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

// The facade's own parse of the same bytes (its Document, before any record is built), to tell
// the parse apart from the record building when the ratio falls short.
void BM_FacadeDocument(benchmark::State &state)
{
    const QByteArray &bytes = payload();
    for (auto _ : state) {
        kv::json::Document doc(bytes);
        benchmark::DoNotOptimize(&doc.root());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void BM_ShiftDecode(benchmark::State &state)
{
    const QByteArray &bytes = payload();
    const double baseline = bestParseSeconds();
    double best = 1e9;
    std::size_t shifts = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto decoded = kv::json::decode<std::vector<kv::ShiftDTOPtr>>(bytes);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        shifts = decoded.size();
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
    state.counters["shifts"] = double(shifts);
    state.counters["throughput_ratio"] = baseline / best;
}

} // namespace

BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacadeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
