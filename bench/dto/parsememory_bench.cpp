// The memory one large answer costs: the peak resident size while it is read, as a multiple of the
// answer's size, and what stays resident once the call has returned. Two answers of about 30 MB (just
// under the transfer's cap): a list of shifts as the server writes them, and a hostile one made of tiny
// values. A run fails (the benchmark reports an error) when the everyday answer peaks past
// `everydayPeakBound` times its size, when the hostile one is read at all, or when more than
// `keptBound` MB stay after the call. Figures: "peak_ratio" (of "peak_mb" over "answer_mb"), "kept_mb".
// A third answer, of 5 MB, is of the size whose parser is kept for the next answer of a burst (json.cpp,
// KeptParser): its "kept_mb" is that parser, held until decoding has been idle a second, and "idle_kept_mb"
// what stays once it has been freed, which must be within `keptBound` as well. Figures of this pass (two
// runs each): the 5 MB answer peaked at 4.4-4.7 times its size and kept 22.1-23.4 MB until idle, 10.8 MB
// after, as much as stays without a kept parser (9.6-11.0 MB: the C library keeps the freed buffers that
// lie in its heap); an 8 MB answer (the largest whose parser is kept) peaked at and kept 34.3 MB. The 30 MB
// answers' figures did not move (peak_ratio 4.17, kept_mb 1.4-1.6).

#include "dto/coding/json.h"
#include "dto/coding/keptparser_p.h"
#include "dto/schedule/shiftdto.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace json = kv::json;

namespace {

constexpr double everydayPeakBound = 7;
constexpr double keptBound = 16;
constexpr qsizetype answerBytes = qsizetype(30) << 20;

// Resident sizes of this process, in bytes: the current one and the peak since the last reset.
struct ResidentSize {
    double now = 0;
    double peak = 0;
};

ResidentSize residentSize()
{
    ResidentSize out;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            out.now = std::stod(line.substr(6)) * 1024;
        else if (line.rfind("VmHWM:", 0) == 0)
            out.peak = std::stod(line.substr(6)) * 1024;
    }
    return out;
}

// Starts the peak again from the current size (Linux: "5" to clear_refs).
bool resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

QByteArray shiftsAnswer(qsizetype bytes = answerBytes)
{
    QByteArray out = "[";
    for (int i = 0; out.size() < bytes - 1024; ++i) {
        if (i)
            out += ',';
        out += R"({"operationId":0,"id":)" + QByteArray::number(100000 + i) + R"(,"ownerId":42,"startDate":"2024-03-)"
            + QByteArray::number(10 + i % 18)
            + R"(","startTime":"22:00","duration":480,"jobId":7,"roleId":3,"locationId":11,"house":false,)"
              R"("scheduled":true,"dayPartId":2,"regHours":7.5,"ovtHours":0.5,"regPay":9000,"ovtPay":1200,)"
              R"("rtrPay":0,"minPay":0,"clientId":99,"special":false,"totalCost":10200,"reason":"Coverage",)"
              R"("shiftNote":"Bring the keys","temporary":false,"offered":true,"consentRequired":true,)"
              R"("outsideRegularSchedule":false,"outsideGoodFaithEstimates":true})";
    }
    return out + ']';
}

QByteArray tinyValuesAnswer()
{
    QByteArray out(answerBytes, ',');
    out[0] = '[';
    for (qsizetype i = 1; i < out.size(); i += 2)
        out[i] = '0';
    out[out.size() - 1] = ']';
    return out;
}

template <class T> void measure(benchmark::State &state, const QByteArray &answer, bool mustRead, double bound)
{
    for (auto _ : state) {
        const ResidentSize before = residentSize();
        if (!resetPeak()) {
            state.SkipWithError("the peak resident size cannot be reset here");
            return;
        }
        bool read = false;
        {
            try {
                const T value = json::decode<T>(answer);
                benchmark::DoNotOptimize(value);
                read = true;
            } catch (const json::DecodingError &) {
            }
        }
        const ResidentSize after = residentSize();
        const double peakRatio = (after.peak - before.now) / double(answer.size());
        const double keptMb = (after.now - before.now) / double(1 << 20);
        state.counters["peak_ratio"] = peakRatio;
        state.counters["peak_mb"] = (after.peak - before.now) / double(1 << 20);
        state.counters["answer_mb"] = double(answer.size()) / double(1 << 20);
        state.counters["kept_mb"] = keptMb;
        if (read != mustRead)
            state.SkipWithError(mustRead ? "the everyday answer was refused" : "the hostile answer was read");
        else if (peakRatio > bound)
            state.SkipWithError("the answer peaked past its bound");
        else if (keptMb > keptBound)
            state.SkipWithError("the call kept memory after it returned");
    }
}

void BM_ParseMemory_Shifts(benchmark::State &state)
{
    static const QByteArray answer = shiftsAnswer();
    measure<std::vector<kv::ShiftDTO>>(state, answer, true, everydayPeakBound);
}

// The kept parser's memory while a burst goes on, and what is left once decoding has been idle.
void BM_ParseMemory_BurstShifts(benchmark::State &state)
{
    static const QByteArray answer = shiftsAnswer(qsizetype(5) << 20);
    for (auto _ : state) {
        kv::json::detail::releaseKeptParser();
        const ResidentSize before = residentSize();
        if (!resetPeak()) {
            state.SkipWithError("the peak resident size cannot be reset here");
            return;
        }
        (void)json::decode<std::vector<kv::ShiftDTO>>(answer).size();
        const ResidentSize after = residentSize();
        kv::json::detail::releaseKeptParser(); // what the idle timer does
        const ResidentSize idle = residentSize();
        const double peakRatio = (after.peak - before.now) / double(answer.size());
        const double idleKeptMb = (idle.now - before.now) / double(1 << 20);
        state.counters["peak_ratio"] = peakRatio;
        state.counters["answer_mb"] = double(answer.size()) / double(1 << 20);
        state.counters["kept_mb"] = (after.now - before.now) / double(1 << 20);
        state.counters["idle_kept_mb"] = idleKeptMb;
        if (peakRatio > everydayPeakBound)
            state.SkipWithError("the answer peaked past its bound");
        else if (idleKeptMb > keptBound)
            state.SkipWithError("memory stayed once decoding was idle");
    }
}

// A hostile answer is refused before the parser spends on it: any cost here is the refusal's.
void BM_ParseMemory_TinyValues(benchmark::State &state)
{
    static const QByteArray answer = tinyValuesAnswer();
    measure<std::vector<std::int64_t>>(state, answer, false, 1);
}

BENCHMARK(BM_ParseMemory_Shifts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMemory_TinyValues)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMemory_BurstShifts)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
