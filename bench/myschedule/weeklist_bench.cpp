// The schedule list's first chunk for a busy store (60 employees, four weeks of shifts, open shifts among
// them) from a warm cache: read the cached file, decode it, build the weeks' day rows and hours, and
// make the cards the list draws. Set against decoding the same bytes through the JSON facade alone:
//   ms_decode      median processor time of the bare decode
//   ms_first_chunk median processor time of read, decode, sections and card rows
//   cost_ratio     their ratio; the list should add little to the decode (its goal: bench/goals.tsv)
//
// Where the first chunk's time goes beyond the decode (perf with call stacks; 4.05 ms against 2.55 ms on
// one core of a loaded machine, ratio 1.59): the four weeks' day rows about 0.5 ms, their hours about 0.5
// ms, the cards about 0.45 ms, reading the file 0.1 ms. Nearly all of it is ICU: the hours and the rows
// parse each shift's day and start-time texts, the cards format day names, start and end times and
// prefixes. The pass already reads each distinct text once (ShiftTimes), so what is left is the cost of
// one call: a "yyyy-MM-dd" parse takes about 10 us (DateFormatter::date copies the calendar twice, copies
// a time zone and formats the result again to check the text's shape), for about thirty distinct day and
// time texts a chunk. The answer here is below the size whose parser is kept, so the decode's page-fault
// fix (see shiftdecode_bench.cpp) leaves both times and the ratio as they were; a cheaper date parse in
// the formatter is the next step, and any faster decode makes the ratio harder.
//
// That step (callgrind: the day parse was 53k instructions a call, 26k of them ICU's parse, 13k its
// format-back, 7k two resolutions, 2k three copies; a format 11k, about 135 a chunk for day keys, day
// names, "h:mm a" starts and ends): a formatter of a plain pattern (numeric fields, short month and
// weekday names, the day period) now writes its texts itself from the zone's offset, and reads plain
// numeric texts itself, resolving the fields on a calendar kept per thread (about 5k instructions a
// parse); any other pattern or text still goes through ICU. Ratio, three runs each on one core:
// 1.76 before (1.72-1.83 ms against 0.98-1.04 ms), 1.51 with the parse alone (1.42-1.45 ms against
// 0.94-0.96 ms), 1.38-1.39 with both (1.27-1.28 ms against 0.91-0.92 ms), 1.34-1.38 once the written
// digits are appended by hand and a Gregorian calendar setting a time of day (the rows' and hours'
// start times, about 94 a chunk) works out the wall day itself instead of ICU computing every field
// (1.25-1.32 ms against 0.94-0.96 ms).
//
// Next (callgrind, instructions of the list's part of a chunk: day rows, hours, cards and titles,
// without the read and the decode, which takes about 11.4M): 1.70M before. Of it, setting a time of
// day (about 94 a chunk) cost 5k a call, 3.4k of them ICU resolving the fields it set; every text
// written asked the zone for its offset (about 900 each, 200 a chunk); the day texts read resolved
// their fields on ICU's calendar (3.5k each). Each calendar and formatter now keeps the offset its
// zone holds between two transitions, and a Gregorian calendar sets times of day, adds days, hours
// and minutes, reads wall fields and resolves plain numeric texts with plain arithmetic where no
// transition lies within days. The transitions are looked up once per zone in the process: every
// calendar holds its own copy of the zone, and a copy builds its list of transitions anew on its
// first lookup (about 130k instructions), which made the first try slower than before. After: 1.02M
// (-40 %). Tried and not kept: the shifts grouped by day text in a hash instead of each day
// comparing every shift's text (the hash cost 4.3M a run against the 2.4M of comparisons it saved).
// Ratio, medians of 8 alternating runs of both builds on one core (load average 6-11): 1.375 before
// (1.36-1.41), 1.255 after (1.23-1.30; 1.15-2.23 ms against 0.93-1.73 ms for the decode). What is
// left beyond the decode, timed piece by piece: reading the file about 0.07 ms (7 % of the decode),
// the list about 0.2 ms: its formatters made per week (17 a chunk, about 3.5k instructions each),
// the cards' texts, the comparisons of day texts and the allocations.
//
// Next (the list's part alone, 3,000 chunks on one core, load average 10-13): 0.098-0.103 ms a chunk
// before, 0.088-0.094 ms after (-10 %). A day's shifts are picked by their day text, seven days against
// every shown shift: the last character, compared inline, now turns away most shifts of the other days
// before the texts are compared whole (Qt's compare was 7 % of the list); an open row's start read the
// clock for every row (value_or() evaluates its fallback), now only when its day cannot be read; a day's
// part vectors are reused. Reading the file is 0.023 ms, 4-5 % of the decode. Tried and not kept: the
// weeks' contexts sharing the load's store calendar and reading today on it (two calendars fewer a week),
// no change measured (0.088-0.089 ms either way). The parse in place of json.cpp (no copy of the text,
// see shiftdecode_bench.cpp) takes the same time off the decode and the chunk, which raises the ratio a
// little. The list is about 0.09 ms of the 0.13-0.15 ms the chunk adds to the decode's 0.52 ms: its 10 %
// is about 0.02 of the ratio, within the noise of these runs.
//
// Next (callgrind; the list's part in steady state taken as the difference of runs of 62 and 31 rounds,
// about 0.73M instructions a chunk against the decode's 12.4M; the chunk beyond the decode 62.7M
// instructions a run of 31 before, 59.7M after): a formatter asked for no longer allocates or counts
// (see bench_dates.cpp), the store formatters' literal patterns are used where they lie instead of
// copied per call, the store zone no longer looks the device's zone up when the name is a zone
// (value_or() evaluated it), a day's weekday, day and month are cut from their one text without a
// list, and the weeks of a load read today on the load's calendar instead of two made per week.
// Ratio under callgrind 1.19 before, 1.16 after. Timed, the previous build and this one run in turn
// (load 7-13), nine pairs: 1.20-1.25 before, 1.19-1.23 after, so 5 % fewer instructions beyond the decode
// are within the noise of one run. Left as they are: the cards' start and end texts (about 40
// formatted a chunk) and the day rows' hours are most of what remains, with reading the file (4-6 %
// of the decode).
//
// Next (each piece of a chunk timed on its own, 1,500 rounds on one core, on a day the machine ran the decode at
// 1.0-1.3 ms): reading the file 0.10-0.12 ms, the decode 1.07-1.26 ms, picking the shown shifts 0.01 ms, the list
// 0.21-0.27 ms; the list is about a tenth of the decode's instructions and a fifth of its time. Tried and not kept:
// the file mapped rather than read into a new buffer, which the decode then parses where it lies (the pages past
// its end are readable, as the parse needs). Eight pairs alternating on one core, 600 rounds each: 1.26-1.32
// (median 1.29) mapped against 1.28-1.39 (median 1.30) read; the faults on the mapped pages cost about what the
// kernel's copy did, and a file cut short while mapped would end the process rather than fail the read.
// Kept: a plain pattern's text (the day keys, the cards' start and end times, about 160 a chunk) is written into room
// on the stack and made a text once, where it was appended to a text piece by piece (a call for each character, its
// allocation and its growth): callgrind, 1,060 -> 590 instructions a text written, a formatter's whole write 1,645 ->
// 1,190, the chunk's list about 70 k instructions fewer of its million. Ten pairs alternating on one core: 1.23-1.31
// (median 1.27) before, 1.22-1.38 (median 1.24; one pair 1.38 against 1.28) after.

#include "myschedule/myschedulesections.h"
#include "myschedule/shiftitemtype.h"
#include "myschedule/weeks/myscheduleweekcard.h"
#include "myschedule/weeks/myscheduleweekcardviews.h"

#include "dto/account/borrowedstoredto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "dto/account/replacestringsdto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/rules/minorruledto.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/util/clientitem.h"
#include "foundation/calendar.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace kv;

const QString benchZone = QStringLiteral("America/Chicago");
constexpr std::int64_t benchUser = 7;
constexpr int benchEmployees = 60;
constexpr int benchWeeks = 4;
constexpr int benchRounds = 31;

/** The middle value; the mean of the two middle ones for an even count. */
double benchMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

/** The signed-in employee of the busy store; weeks start on Monday. */
class BenchSession final : public AuthorizationProtocol {
public:
    std::optional<std::vector<ClientItem>> additionalClients() override { return std::nullopt; }
    QString clientName() override { return QStringLiteral("Busy Store"); }
    QString clientIdString() override { return QStringLiteral("512"); }
    std::optional<QString> clientPod() override { return std::nullopt; }
    bool hasASCAccess() override { return false; }
    bool hasMyPayIntegration() override { return true; }
    QString clientTimeZoneName() override { return benchZone; }
    std::int64_t userId() override { return benchUser; }
    std::int64_t clientId() override { return 512; }
    QString userFullName() override { return {}; }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return std::nullopt; }
    bool consentRequiredEnabled() override { return false; }
    QString currencyCode() override { return QStringLiteral("USD"); }
    std::int16_t currencyFractionDigits() override { return 2; }
    QString clientAddress() override { return {}; }
    bool showShiftCostInfo() override { return false; }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return {}; }
    std::optional<ClientSettingsDTO> settings() override { return std::nullopt; }
    ReplaceStringsDTO replacingStrings() override { return {}; }
    std::vector<MinorRuleDTO> minorRules() override { return {}; }
    QCoro::Task<void> switchStore(StoreId) override { co_return; }
    std::optional<Instant> workWeekStart(std::optional<Instant> date) override
    {
        if (!date)
            return std::nullopt;
        const Calendar calendar = clientCalendar(benchZone);
        const Instant day = calendar.startOfDay(*date);
        const int weekday = calendar.component(CalendarComponent::weekday, day); // 1 is Sunday
        return calendar.adding(CalendarComponent::day, -((weekday + 5) % 7), day);
    }
    std::optional<Instant> workWeekEnd(std::optional<Instant> date) override
    {
        const auto start = workWeekStart(date);
        return start ? clientCalendar(benchZone).adding(CalendarComponent::day, 6, *start) : std::nullopt;
    }
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant> date) override
    {
        return workWeekEnd(date);
    }
    std::optional<Interval> workInterval(int weeks) override { return workInterval(1, weeks); }
    std::optional<Interval> workInterval(int startWeek, int endWeek) override
    {
        const Calendar calendar = clientCalendar(benchZone);
        const auto start = workWeekStart(calendar.startOfDay(todayAtClient(benchZone)));
        const auto from = calendar.adding(CalendarComponent::day, (startWeek - 1) * 7, *start);
        const auto to = calendar.adding(CalendarComponent::day, endWeek * 7, *start);
        return Interval{*from, *to};
    }
    bool hasEmployeePermission(KV_PERM p) override { return p == KV_PERM::showShiftEndTimes; }
    bool hasClientPermission(KV_PERM) override { return false; }
};

std::shared_ptr<const ScheduleConfigDTO> benchConfig()
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    for (std::int64_t p = 1; p <= 4; ++p) {
        auto part = std::make_shared<DayPartDTO>();
        part->dayPartID = p;
        part->name = QStringLiteral("Part %1").arg(p);
        part->startTimeHour = static_cast<int>(2 + p * 4);
        config->dayParts.push_back(part);
    }
    for (std::int64_t s = 31; s <= 36; ++s) {
        auto schedule = std::make_shared<ScheduleDTO>();
        schedule->scheduleID = s;
        schedule->name = QStringLiteral("Schedule %1").arg(s);
        config->schedules.push_back(schedule);
        auto job = std::make_shared<JobDTO>();
        job->jobID = s + 40;
        job->name = QStringLiteral("Job %1").arg(s);
        job->defaultScheduleID = s;
        config->jobs.push_back(job);
    }
    return config;
}

/** Four weeks of the whole store from the current work week: each employee works five days a week. */
QByteArray benchStoreShifts(const std::vector<WeekInfo> &weeks)
{
    std::vector<ShiftDTOPtr> shifts;
    const DateFormatter day = dateClientTz(benchZone);
    int id = 0;
    for (const WeekInfo &week : weeks)
        for (std::size_t d = 0; d < week.days.size(); ++d)
            for (int e = 1; e <= benchEmployees + 4; ++e) {
                if ((static_cast<int>(d) + e) % 7 >= 5)
                    continue;
                auto s = std::make_shared<ShiftDTO>();
                s->shiftID = 800000 + ++id;
                // The last four "employees" are open shifts of the house.
                s->house = e > benchEmployees;
                s->ownerID = s->house ? 0 : e;
                s->startDate = day.string(week.days[d]);
                s->startTime = QStringLiteral("%1:%2")
                                   .arg(6 + e % 12, 2, 10, QLatin1Char('0'))
                                   .arg((e % 2) * 30, 2, 10, QLatin1Char('0'));
                s->duration = 240 + (e % 5) * 60;
                s->jobID = 71 + e % 6;
                s->roleID = 31 + e % 6;
                s->dayPartID = 1 + e % 4;
                s->scheduled = true;
                s->regHours = double(s->duration) / 60.0;
                s->clientID = 512;
                if (e % 5 == 0)
                    s->shiftNote = QStringLiteral("Cover the front register until the second cashier arrives");
                shifts.push_back(std::move(s));
            }
    return json::encode(shifts);
}

/** What the list does for its first chunk; returns the number of cards to keep the work alive. */
std::size_t benchFirstChunk(const QString &file, const std::vector<WeekInfo> &weeks,
    const MyScheduleSectionsBuilder &builder, const MyScheduleWeekCardViews &views,
    const std::shared_ptr<const ScheduleConfigDTO> &config)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    const auto all = json::decode<std::vector<ShiftDTOPtr>>(in.readAll());
    // The list shows the user's own shifts and the open ones.
    std::vector<ShiftDTOPtr> shown;
    for (const ShiftDTOPtr &s : all)
        if (s->ownerID == benchUser || s->house)
            shown.push_back(s);
    std::size_t cards = all.size();
    // As the list's load does: its weeks share the shifts' times.
    const ShiftTimes times(benchZone);
    for (const WeekInfo &week : weeks) {
        const auto hours = builder.calculateTotalHours(week, shown, times);
        auto rows = builder.dayRowsNewDesign(week.days, shown, config, {}, {}, times);
        const auto card = MyScheduleWeekCard::loaded(week, hours, SchedulesInfoModel{3, 3, {}}, std::move(rows));
        cards += static_cast<std::size_t>(views.week(card, builder.weekIntervalTitle(week, true), &times).days.size());
    }
    return cards;
}

void BM_FirstChunkOfABusyStore(benchmark::State &state)
{
    auto auth = std::make_shared<BenchSession>();
    const MyScheduleSectionsBuilder builder(auth);
    const MyScheduleWeekCardViews views(auth);
    const std::vector<WeekInfo> weeks = builder.weeksInfo(benchWeeks);
    const auto config = benchConfig();
    const QByteArray bytes = benchStoreShifts(weeks);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shifts.json"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            state.SkipWithError("the cache file could not be written");
            return;
        }
    }
    std::vector<double> decodes;
    std::vector<double> chunks;
    std::size_t sink = 0;
    for (auto _ : state) {
        // Alternating the two lets both meet the same state of the machine; the medians keep a
        // round slowed by other work on a shared machine from deciding the figure.
        for (int round = 0; round < benchRounds; ++round) {
            decodes.push_back(
                bench::threadCpuSecondsOf([&] { sink += json::decode<std::vector<ShiftDTOPtr>>(bytes).size(); }));
            chunks.push_back(
                bench::threadCpuSecondsOf([&] { sink += benchFirstChunk(file, weeks, builder, views, config); }));
        }
        state.SetIterationTime(benchMedian(chunks));
    }
    const double decode = benchMedian(decodes);
    const double chunk = benchMedian(chunks);
    benchmark::DoNotOptimize(sink);
    const double ratio = chunk / decode;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["ms_decode"] = decode * 1000.0;
    state.counters["ms_first_chunk"] = chunk * 1000.0;
    state.counters["cost_ratio"] = ratio;
    std::printf("schedule list first chunk, medians of %d rounds: decode %.2f ms, read+decode+sections+cards %.2f ms, "
                "ratio %.2f\n",
        benchRounds, decode * 1000.0, chunk * 1000.0, ratio);
}

BENCHMARK(BM_FirstChunkOfABusyStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
