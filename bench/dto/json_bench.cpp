// Decoding and encoding throughput of the JSON facade on a record with every kind of field, against
// simdjson reading the same bytes without building records. The figure to watch is the counter
// "throughput_ratio" (see decodeharness.h).
//
// The answer is past the size whose parser is kept, so what shiftdecode_bench.cpp found about its page
// faults holds here too; with the document's tape in large pages, side by side on a loaded machine, three
// rounds, throughput_ratio went from 0.36-0.47 to 0.49-0.52.
// The rest of the gap is the one described there (the document is built whole before the records), with
// more records per byte here: nested jobs and lists. One decode is 178.1 M instructions (callgrind), the
// facade's document 82.0 M of it; with the budget check's bound looking at each byte once (see there)
// 175.2 M and 79.1 M. Four alternating rounds on a loaded machine: throughput_ratio 0.48-0.51 before,
// 0.47-0.50 after (one round 0.66), within the noise.
// With the members gathered as described there (no slots set up front, the values' typed reads inlined),
// one decode is 167.0 M instructions against 178.7 M before, the baseline's parse and walk 91.6 M. Eight
// alternating rounds on a loaded machine: throughput_ratio 0.46-0.50 before, 0.49-0.54 after.
// A second processor level (the decode tree built for x86-64-v3 beside the baseline, chosen at run
// time) is not built. Three alternating rounds of the whole tree built that way measured 0.53/0.45/0.56
// against 0.26/0.49/0.51 for the baseline, within the noise. Where a decode spends (perf, this bench's
// BM_FacadeDecode): simdjson's parse a third of the samples, already in the kernel it picks at run time
// for this processor (its AVX-512 stages); the kernel's page handling a sixth; the C library an eighth
// (copies already in its own AVX-512 routine, the allocator); the facade's own code a third, of which
// gathering the members (key matching, one branch on each loaded byte) 9 %, the texts 5 %, and the one
// vector loop, the budget check's bound over 16 bytes at a time, 3 %. Wider vectors could at best halve
// that 3 %; nothing else of the facade's is a loop they would speed.
// Parsing the text where it lies (no copy into the parser's buffer) and the budget check's bound counted
// 32 bytes at a time on AVX2 processors (see shiftdecode_bench.cpp): five alternating rounds pinned to one
// core (load average 6 to 7), throughput_ratio 0.45-0.53 before, 0.52-0.57 after.
// The texts' shared copies found by the hash's top bits (see shiftdecode_bench.cpp): texts made anew fell from
// 24,718 to 5,221 a decode (most of the rest a few hundred names with slots of their own taken), one decode
// 158.2 M -> 148.1 M instructions (callgrind, the decode alone). Five alternating rounds pinned to one core
// (load average 8 to 16): throughput_ratio 0.48-0.53 before, 0.56-0.58 after (one round's floor measured in a
// load spike left out).
// Field decodes holding only their own presence's rule, and the found-member flags cleared whole (see
// shiftdecode_bench.cpp): one decode 148.2 M -> 140.8 M instructions (callgrind, the decode alone). Five
// alternating rounds pinned to one core (load average 9 to 11): throughput_ratio 0.57-0.60 before, 0.58-0.68
// after (two rounds whose floor was measured in a load spike left out), decode_ms 16.5-18.0 before,
// 15.7-18.1 after: within the noise.
// The floor is now sampled between the decodes and both sides timed in thread processor time (see
// decodeharness.h and shiftdecode_bench.cpp, which also notes this pass's profile and what did not help).
// The last large parser kept for the next answer until decoding has been idle (see shiftdecode_bench.cpp): nine
// alternating rounds pinned to one core, throughput_ratio 0.554-0.596 before (median 0.580), 0.637-0.652 after
// (median 0.644); decode_ms 15.2-17.1 before (median 15.6), 13.9-14.6 after (median 14.1).
// The budget checked from the parser's first stage when the kept parser reads (see shiftdecode_bench.cpp): five
// alternating rounds pinned to one core, throughput_ratio 0.621-0.636 before (one round 0.540), 0.631-0.643
// after.
// Texts, instants and the optional scalars and texts stored by the table itself, and the string buffer asked for
// ahead while gathering (see shiftdecode_bench.cpp): one decode 131.6 M -> 130.7 M instructions (callgrind, the
// decode alone); throughput_ratio 0.661-0.677 before, 0.688-0.699 after (four alternating rounds pinned to one core,
// load average under 3), 0.675-0.688 before and 0.693-0.717 after in an earlier set. Still short of 0.75. Where it
// goes (perf, after): simdjson's stages a third of the samples, gathering 18 %, the texts 8 %, the list's loop with
// the Row's own field loop inlined into it 7 % (a sixth of that the zeroing of each new Row before its constructor,
// on memory the previous answer's rows freed), the C library's allocator about a tenth (the destruction's frees
// among them, which the bench leaves out of its time).
// What this bench's records hold beyond the shifts' pattern, per row (callgrind, the decode alone, from the second
// decode on; a row is 15,900 instructions, the document 8,100 of them): gathering the row's 26 members 2,500; the
// two history jobs 1,580 (each job's decode about 510, half of it gathering its members); skillIds 620, of which its
// allocation 200 and the cursor's five steps 46 each; the required job 600; the tags 380; the secondary job 330.
// The three small lists are 20,500 allocations a decode at about 200 instructions each (4.1 M): the C library takes
// its slow path on a heap the previous answer's records were just freed into. Two steps kept (see
// shiftdecode_bench.cpp): a list's elements read under one step of the coding path that follows the index, and the
// texts' shared copies sparing a slot's text that was read again in the same document. One decode 130.7 M -> 128.8 M
// instructions (-1.0 M, then -0.9 M); texts made anew 4,868 -> 2,650 a decode. In time within the noise: four sets
// of alternating rounds pinned to one core (load average 4 to 13), leaving out rounds in which either side ran at the
// machine's slow pace (decode_ms 16 to 26 instead of 14): throughput_ratio 0.662-0.702 before and 0.657-0.711 after
// (the last set, seven rounds: 0.684-0.701 before, 0.675-0.710 after), decode_ms 13.8-15.0 before, 13.6-14.8 after.
// Tried and not kept: the array cursor handing out up to 16 elements a call, its iterator in a local; the cursor's
// own count fell (3.70 M -> 3.41 M), but the lists' loops grew and were no longer inlined into the fields' decodes:
// the decode 129.7 M -> 130.6 M. A required or optional job decoded into the row's member itself rather than built
// and moved in (for tables without local fields, whose decode writes every member): -0.1 M, not worth a second path.
// The second processor level, measured again at today's ratio (the decoding library and both benches built for
// x86-64-v3 in a tree of their own, run in turn with the baseline on one quiet core, three rounds): throughput_ratio
// 0.706, 0.712, 0.710 for the baseline against 0.706, 0.700, 0.716, decode_ms 13.1-13.6 both; shiftdecode_bench.cpp
// 0.740, 0.740, 0.753 against 0.749, 0.744, 0.749. Not built: no gain to choose at run time. Two other general-purpose
// allocators put in place of the C library's (preloaded, three rounds each, alternating): 0.695-0.729 with the C
// library's, 0.700-0.709 and 0.651-0.692 with the others; the allocations' instructions do not show as time here.
// The texts' shared copies handed out with references counted ahead (stringcache.cpp): perf put a third of a hit's
// samples on its one locked increment, a full barrier amid the records' stores, about 1.3 % of this bench's samples
// in all. Instructions do not move. Nine alternating rounds pinned to one core, other cores busy with a build:
// throughput_ratio 0.693-0.705 before, 0.707-0.721 after; decode_ms 12.81-12.98 before, 12.71-12.90 after.
// The second processor level with records read on demand, measured as an upper bound rather than built: this
// bench's Row and Job decoded by hand with the parser's on-demand reader, its code inline and compiled for
// x86-64-v3 with carry-less multiplication (without it the header falls back to its byte-at-a-time reader), each
// key dispatched by its length and two of its bytes, texts shared through a small cache of their own, the rows'
// room reserved, and none of the facade's budget check, coding path or error texts; the same parse-and-walk floor
// timed beside it in the same process. Three runs pinned to one quiet core: throughput_ratio 0.616-0.620 (decode
// 15.2-15.5 ms against a floor of 9.4-9.6), where the facade read 0.722 (13.5 ms) on the same core just after.
// The first stage is the same kernel either way (perf); the reader's own walk through the text (each value's
// kind and end, the keys, the numbers and texts) took more samples than the document's second stage and the
// floor's walk together. So reading on demand would not reach 0.75 on this parser either, and would be a second
// way of decoding every record.

#include "decodeharness.h"

#include "dto/coding/json.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <random>

namespace json = kv::json;

namespace {

enum class Kind { regular, open, released };
constexpr std::pair<Kind, std::string_view> kindStrings[]
    = {{Kind::regular, "REGULAR"}, {Kind::open, "OPEN"}, {Kind::released, "RELEASED"}};
constexpr std::span<const std::pair<Kind, std::string_view>> jsonEnumStrings(Kind)
{
    return kindStrings;
}

struct Job {
    std::int64_t id = 0;
    QString name;
    std::optional<QString> color;
    static const json::Fields<Job> &jsonFields()
    {
        static const json::Fields<Job> f("Job",
            {json::required("id", &Job::id), json::required("name", &Job::name), json::optional("color", &Job::color)});
        return f;
    }
};

struct Row {
    std::int64_t id = 0;
    std::int64_t employeeId = 0;
    std::int32_t storeId = 0;
    std::uint64_t version = 0;
    QString employeeName;
    QString storeName;
    QString startDay;
    QString startTime;
    QString endTime;
    std::optional<QString> note;
    std::optional<QString> badge;
    double hours = 0;
    double pay = 0;
    float rating = 0;
    std::optional<double> premium;
    bool published = false;
    bool locked = false;
    std::optional<bool> consent;
    Kind kind = Kind::regular;
    std::optional<Kind> previousKind;
    kv::Instant created;
    std::optional<kv::Instant> updated;
    Job job;
    std::optional<Job> secondaryJob;
    std::vector<std::int64_t> skillIds;
    std::optional<std::vector<QString>> tags;
    std::vector<Job> history;
    std::int64_t dayPartId = 0;
    std::optional<std::int64_t> tradeId;
    QString timeZone;

    static const json::Fields<Row> &jsonFields()
    {
        static const json::Fields<Row> f("Row",
            {
                json::required("id", &Row::id),
                json::required("employeeId", &Row::employeeId),
                json::required("storeId", &Row::storeId),
                json::required("version", &Row::version),
                json::required("employeeName", &Row::employeeName),
                json::required("storeName", &Row::storeName),
                json::required("startDay", &Row::startDay),
                json::required("startTime", &Row::startTime),
                json::required("endTime", &Row::endTime),
                json::optional("note", &Row::note),
                json::optional("badge", &Row::badge),
                json::required("hours", &Row::hours),
                json::required("pay", &Row::pay),
                json::required("rating", &Row::rating),
                json::optional("premium", &Row::premium),
                json::required("published", &Row::published),
                json::required("locked", &Row::locked),
                json::optional("consent", &Row::consent),
                json::required("kind", &Row::kind),
                json::optional("previousKind", &Row::previousKind),
                json::required("created", &Row::created),
                json::optional("updated", &Row::updated),
                json::required("job", &Row::job),
                json::optional("secondaryJob", &Row::secondaryJob),
                json::required("skillIds", &Row::skillIds),
                json::optional("tags", &Row::tags),
                json::required("history", &Row::history),
                json::required("dayPartId", &Row::dayPartId),
                json::optional("tradeId", &Row::tradeId),
                json::required("timeZone", &Row::timeZone),
            });
        return f;
    }
};

QByteArray jobJson(std::mt19937 &rng, int id)
{
    QByteArray out = "{\"id\":" + QByteArray::number(id) + ",\"name\":\"Cashier " + QByteArray::number(id % 17) + "\"";
    if (rng() % 2)
        out += ",\"color\":\"#a0b0c0\"";
    return out + '}';
}

// About 5 MB of rows with every field kind; optional fields appear about half of the time.
QByteArray generate(std::size_t targetBytes)
{
    std::mt19937 rng(42);
    QByteArray out = "[";
    for (int i = 0; std::size_t(out.size()) < targetBytes; ++i) {
        if (i)
            out += ',';
        QByteArray r = "{\"id\":" + QByteArray::number(100000 + i)
            + ",\"employeeId\":" + QByteArray::number(rng() % 50000) + ",\"storeId\":" + QByteArray::number(rng() % 900)
            + ",\"version\":" + QByteArray::number(quint64(rng()) << 20) + ",\"employeeName\":\"Émile O\\\"Neil "
            + QByteArray::number(i % 311) + "\",\"storeName\":\"Store #" + QByteArray::number(i % 97)
            + "\",\"startDay\":\"2024-03-" + QByteArray::number(10 + i % 18)
            + "\",\"startTime\":\"09:30\",\"endTime\":\"17:45\"";
        if (rng() % 2)
            r += ",\"note\":\"Bring the keys\\nand the float\"";
        if (rng() % 2)
            r += ",\"badge\":null";
        r += ",\"hours\":" + QByteArray::number(7.25 + (rng() % 8) * 0.5)
            + ",\"pay\":" + QByteArray::number(15.0 + (rng() % 1000) / 100.0)
            + ",\"rating\":" + QByteArray::number((rng() % 50) / 10.0);
        if (rng() % 2)
            r += ",\"premium\":1.5";
        r += QByteArray(",\"published\":") + (rng() % 2 ? "true" : "false") + ",\"locked\":false";
        if (rng() % 2)
            r += ",\"consent\":true";
        r += QByteArray(",\"kind\":\"") + (i % 3 == 0 ? "OPEN" : "REGULAR") + "\"";
        if (rng() % 2)
            r += ",\"previousKind\":\"RELEASED\"";
        r += ",\"created\":" + QByteArray::number(7.3e8 + i * 60.0, 'f', 3);
        if (rng() % 2)
            r += ",\"updated\":" + QByteArray::number(7.3e8 + i * 90.0, 'f', 1);
        r += ",\"job\":" + jobJson(rng, i % 40);
        if (rng() % 2)
            r += ",\"secondaryJob\":" + jobJson(rng, i % 13);
        r += ",\"skillIds\":[1,5,9," + QByteArray::number(i % 50) + "]";
        if (rng() % 2)
            r += ",\"tags\":[\"closing\",\"bakery\"]";
        r += ",\"history\":[" + jobJson(rng, 1) + "," + jobJson(rng, 2) + "]";
        r += ",\"dayPartId\":" + QByteArray::number(i % 5);
        if (rng() % 2)
            r += ",\"tradeId\":" + QByteArray::number(i * 3);
        r += ",\"timeZone\":\"America/Chicago\",\"unusedKey\":{\"a\":[1,2,3]}}";
        out += r;
    }
    return out + ']';
}

const QByteArray &payload()
{
    static const QByteArray bytes = generate(std::size_t(5) << 20);
    return bytes;
}

[[maybe_unused]] const bool baselines = kv::bench::registerBaselines(&payload);

void BM_FacadeDecode(benchmark::State &state)
{
    kv::bench::runDecode(state, payload(), [] { return json::decode<std::vector<Row>>(payload()); });
}

void BM_FacadeEncode(benchmark::State &state)
{
    const auto rows = json::decode<std::vector<Row>>(payload());
    std::int64_t written = 0;
    for (auto _ : state) {
        const QByteArray out = json::encode(rows);
        written += out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(written);
}

} // namespace

BENCHMARK(BM_FacadeDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacadeEncode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
