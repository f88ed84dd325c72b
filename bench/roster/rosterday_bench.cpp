// The manager's roster of one busy store day: the day's answers (the week's 980 shifts of 140
// employees, the employees, the schedule configuration, the employees' jobs and the week's posting
// status) decoded, assembled into the roster's rows and sections as a load does, and turned into the
// list's entries as the screen shows them after a load (no row open). The baseline is decoding the
// same bytes alone.
//   ms_decode      best processor time to decode the answers
//   ms_screen      the same, then the assembly, the entries and the list model filled from empty
//   screen_ratio   ms_screen / ms_decode; what the screen does with an answer should cost no more than
//                  reading it does, so it stays at or below 2
//
// Profile (perf, this benchmark): at first the screen cost 17 times the decode, and 46 % of it was the
// store formatter reading each shift's "yyyy-MM-dd" and "HH:mm" texts (ICU, about 9 us a text, two for
// every shift of the week). A week has seven days and a few dozen start times: the rows now read each
// text once per assembly, and the figure fell to about 6. Callgrind then put the rest in the week's
// work, not the day's: every shift of the week got its "h:mm a - h:mm a" text through ICU (about 11
// thousand instructions a text, 40 % of the assembly), its start set in the store's calendar (6.5
// thousand a shift), and every employee's age at the week's start made two ICU calendars of its own,
// while the list shows one day's rows. Now a row writes its time text when the list first reads it,
// each distinct instant once per build; a start is set once per distinct day and start time; the
// ages share their calendars and the week's start; and the hours column writes its two numbers
// without parsing a printf format per row (7 thousand instructions each, the same digits). Loaded
// machine, three runs side by side: 5.6-6.9 before, 2.3-2.7 after (callgrind: the screen's own
// instructions fell from 2.9 to about 0.7 times the decode's). What is left is about evenly the week's
// rows themselves (a row per shift, its names copied), the employees' and shifts' copies, the ages
// (one ICU reading per employee), the day rows' texts and the entries; the decode, being simdjson,
// does more per cycle than this code, so the time ratio stays above the instruction ratio.
//
// Then (callgrind of the screen's own part, the fifteen rounds without their decodes, which take
// 197 M): 115.9 M instructions before, 106.5 M after. The hours column wrote its four figures a row
// through the general double conversion (10.4 M); quarter hours, which nearly every shift has, are
// now written digit by digit into the one text (3.9 M), everything else still through the
// conversion. The photo address built the same base address for every row; it is made once per
// origin now, every path still checked and resolved (11.2 -> 7.3 M). The rest came with the roster
// rules' changes (a status shared by a schedule's rows, employees' copies in one block, the shown
// shifts picked while copying). Timed, six alternating runs on a quiet core: best screen 2.28 ->
// 2.21 ms, ratio 1.99-2.04 -> 1.93-1.95 (two more at 2.4 while the machine got busy). What is left
// per round (about 7.1 M): the photo addresses' parse and resolution (0.5 M), the week's hours and
// day overtime through each employee's map of days (0.7 and 0.3 M), each employee's age read
// through the calendar (0.5 M), the distinct starts set through the calendar (0.5 M, most of it in
// ICU), hashing each shift's day and start texts to find them (0.4 M), each start's end added in
// the calendar (0.35 M), and freeing the picture (0.5 M). A clear margin under 2 needs most of
// these, not one.
//
// Then (callgrind, the same fifteen rounds): the rows find each shift's start by the storage of its
// day and start texts first (a load's copies share one text of each), and by the texts' contents only
// for texts not seen; the row builder 34.5 -> 31.6 M. The day's rows are taken by positions noted while
// copying the week. Each employee's age at the week's start read its birth instant through the store
// calendar's full set of fields (3.4 thousand instructions an employee): a Gregorian calendar now gives
// all of an instant's fields without ICU computing them (the week of the year as ICU counts it), and
// each calendar keeps the zone spans it has moved to, since birth dates spread over forty years fell
// each in a span of its own and were looked up in the process's span cache every time (its zone
// compared, its list walked); the employees' assignment 11.7 -> 9.4 M. The assembly as a whole 70.1 ->
// 61.4 M. Three runs of each build (load 8-10): 2.17-2.21 before, 2.08-2.14 after (one more at 1.91 with
// a slow decode). Still over 2. What is left per round, by perf and callgrind: the photo addresses
// (0.49 M), the counted holds every row takes on its names, shift, owner, status and time texts
// (QString assignment alone is 3 % of all samples, most of it the first touch of each new row), the
// week's copies made and freed, and the week's rows, of which the screen shows a seventh.
//
// Then (callgrind of the screen's own part, the fifteen rounds without their decodes): a photo path of
// unreserved characters and slashes with no "." or ".." segment is joined to the base address's path
// and set on a copy of the base, rather than parsed as an address and resolved against the base with
// the origin checked (any other path still takes the full resolution and its checks); the photo
// addresses 7.35 -> 5.76 M. Parsing the joined text as a whole address instead was tried and costs
// more than resolving (12.6 M: the host is parsed again for every row). The hours column's two
// numbers, when both are quarters, are written into one text of the exact size rather than into a
// reserved text appended to (3.87 -> 2.34 M). The screen's own work 79.7 -> 76.5 M. Timed, seven
// alternating runs against the build before (load 7-35): 1.81-1.94 (median 1.86) -> 1.65-1.94 (median
// 1.79). What is left per round (about 5.1 M): the week's rows (1.9 M, of which the shifts' ends added
// through the store calendar, 0.28 M, and the starts set through it, 0.23 M), the employees'
// assignment (0.63 M, the ages through the calendar's fields 0.32 M), the photo addresses (0.38 M,
// most of it the path's encoding in the address), the sections (0.3 M) and the rows' time texts.
// Then each employee's job links and dated jobs are read in place rather than copied out of their
// hashes (two allocations an employee), and the hidden peers are looked up only when there are any:
// the screen's own work 76.5 -> 75.3 M. Five alternating runs against the first build of this pass
// (load 6-10): 1.74-2.80 (median 1.84) -> 1.75-1.84 (median 1.76).
// Then the list's sections and items share the day's rows rather than copy them (the rule checks'
// change): eight alternating pairs at load 8-15, 1.71-2.11 (median 1.84) -> 1.75-2.33 (median 1.84).
// Looked at again on a processor whose simdjson decode is quicker (2.04 and 1.83 in two runs of the table; no change
// made): callgrind per round, the decode 10.6 M instructions and the screen's own work 5.8 M. Of that, the week's rows
// 1.6 M (each shift's start and end 300), the day's entries 1.15 M, of which the day's 140 rows' presentation 0.83 M
// (a row's photo address 2,700 instructions, its time text 1,330, its two hours pairs 1,080), the employees'
// assignment 0.6 M and freeing the previous load's picture 0.6 M. The presentation is made for every row of the day,
// though the screen first shows about a tenth of them: made when the list first reads a row, it would leave about
// 0.7 M a round, but the list's update compares its entries whole, texts included, to tell which rows changed.

#include "dto/calendar/storeformatters.h"
#include "dto/coding/json.h"
#include "dto/schedule/contactnumberdto.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/userjobdto.h"
#include "roster/rosterassembly.h"
#include "roster/rosterlistmodel.h"
#include "roster/rosterrowpresentation.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace kv;
using namespace Qt::StringLiterals;

constexpr int dayEmployees = 140;
constexpr int shiftsPerEmployee = 7;
const QString dayZone = u"America/Los_Angeles"_s;

/** The answers of one roster load, as the server writes them. */
struct RosterDayAnswers {
    QByteArray shifts;
    QByteArray employees;
    QByteArray config;
    QByteArray userJobs;
    QByteArray weekStatus;
};

RosterDayAnswers dayAnswers()
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    for (std::int64_t p = 1; p <= 4; ++p) {
        auto part = std::make_shared<DayPartDTO>();
        part->dayPartID = p;
        part->name = u"Part %1"_s.arg(p);
        part->clientID = 7310;
        part->visible = true;
        part->startTimeHour = int(6 + (p - 1) * 5);
        part->endTimeHour = int((11 + (p - 1) * 5) % 24);
        config->dayParts.push_back(part);
    }
    ScheduleWeekStatusDTO status;
    status.weekStartDate = u"2026-03-09"_s;
    for (std::int64_t s = 31; s <= 36; ++s) {
        auto schedule = std::make_shared<ScheduleDTO>();
        schedule->scheduleID = s;
        schedule->name = u"Schedule %1"_s.arg(s);
        config->schedules.push_back(schedule);
        auto job = std::make_shared<JobDTO>();
        job->jobID = s + 40;
        job->name = u"Job %1"_s.arg(s + 40);
        job->defaultScheduleID = s;
        config->jobs.push_back(job);
        status.statuses.push_back(
            ScheduleStatusDTO{nullptr, s, std::nullopt, ScheduleStatus::posted, QString(), QString(), 1});
    }

    std::vector<EmployeeDTOPtr> staff;
    std::vector<UserJobDTO> jobs;
    for (int e = 1; e <= dayEmployees; ++e) {
        auto employee = std::make_shared<EmployeeDTO>();
        employee->id = e;
        employee->name = u"First%1 Last%1"_s.arg(e);
        employee->firstname = u"First%1"_s.arg(e);
        employee->lastname = u"Last%1"_s.arg(e);
        employee->displayFullName = employee->name;
        employee->displayName = employee->firstname;
        employee->visible = true;
        employee->homeClientID = 7310;
        employee->birthDate = 631173600000.0 + double(e % 40) * 31557600000.0;
        employee->schedules = {31 + e % 6};
        employee->primaryJobID = 71 + e % 6;
        employee->email = u"employee%1@example.com"_s.arg(e);
        employee->imagePath = u"media/profile/%1.jpg"_s.arg(e);
        auto phone = std::make_shared<ContactNumberDTO>();
        phone->countryCode = u"1"_s;
        phone->areaCode = 212;
        phone->prefix = 555;
        phone->number = std::uint64_t(e);
        phone->formatted = u"(212) 555-%1"_s.arg(e, 4, 10, QLatin1Char('0'));
        employee->contactNumber = phone;
        staff.push_back(employee);
        jobs.push_back(UserJobDTO{e, 71 + e % 6, std::nullopt, 15, true});
    }

    std::vector<ShiftDTOPtr> shifts;
    for (int i = 0; i < dayEmployees * shiftsPerEmployee; ++i) {
        const int employee = 1 + i % dayEmployees;
        const int day = i / dayEmployees; // every employee works every day of the week
        auto shift = std::make_shared<ShiftDTO>();
        shift->shiftID = 100000 + i;
        shift->ownerID = employee;
        shift->startDate = u"2026-03-%1"_s.arg(9 + day, 2, 10, QLatin1Char('0'));
        shift->startTime
            = u"%1:%2"_s.arg(6 + employee % 12, 2, 10, QLatin1Char('0')).arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
        shift->duration = 240 + (i % 5) * 60;
        shift->roleID = 31 + employee % 6;
        shift->jobID = 71 + employee % 6;
        shift->locationID = 700 + employee % 9;
        shift->dayPartID = 1 + (employee % 12) / 3;
        shift->clientID = 7310;
        shift->scheduled = true;
        shift->regHours = double(shift->duration) / 60.0;
        shift->ovtHours = day == 6 ? 1.0 : 0.0;
        shift->regPay = 1600 * shift->duration / 60;
        shift->totalCost = shift->regPay;
        shift->house = i % 50 == 0;
        if (i % 7 == 0)
            shift->shiftNote = u"Bring the keys for the back door"_s;
        shifts.push_back(shift);
    }

    return RosterDayAnswers{json::encode(shifts), json::encode(staff), json::encode(ScheduleConfigDTOPtr(config)),
        json::encode(jobs), json::encode(status)};
}

RosterAssemblyContext dayContext()
{
    RosterAssemblyContext c;
    c.dateParam = u"2026-03-09"_s;
    c.timeZoneName = dayZone;
    c.day = *dateClientTz(dayZone).date(c.dateParam);
    c.selectedDate = c.day;
    c.selectedDateString = c.dateParam;
    c.workWeekStart = c.day;
    c.signedInUserId = 1;
    c.clientId = 7310;
    c.showsEndTime = true;
    c.emptyVM = EmptyListViewModel::roster();
    return c;
}

RosterPhaseResults decodeDay(const RosterDayAnswers &answers)
{
    RosterPhaseResults r;
    r.foundation.rosterWeekSchedule = json::decode<std::vector<ShiftDTOPtr>>(answers.shifts);
    r.foundation.rosterEmployees = json::decode<std::vector<EmployeeDTOPtr>>(answers.employees);
    r.foundation.scheduleConfig = json::decode<ScheduleConfigDTOPtr>(answers.config);
    r.foundation.userJobs = json::decode<std::vector<UserJobDTO>>(answers.userJobs);
    r.foundation.userJobEffectiveDates = std::vector<UserJobEffectiveDatesDTOPtr>{};
    r.foundation.weekScheduleStatus = json::decode<ScheduleWeekStatusDTO>(answers.weekStatus);
    return r;
}

/** The list's entries as the roster screen makes them for a day with no row open. */
std::vector<RosterListModel::Entry> closedEntries(const RosterData &data, const RosterViewerRights &rights)
{
    using Kind = RosterListModel::Kind;
    const QUrl origin(u"https://store.example"_s);
    std::vector<RosterListModel::Entry> entries;
    for (const RosterListItem &item : data.dataSource) {
        RosterListModel::Entry e;
        if (std::holds_alternative<RosterDayNotesViewModel>(item.value)) {
            e.kind = Kind::DayNotesHeader;
            e.key = u"notes"_s;
        } else if (const auto *dayPart = std::get_if<RosterDayPartPtr>(&item.value)) {
            e.kind = Kind::DayPart;
            e.key = u"daypart:"_s + (*dayPart)->diffIdentifier();
            e.title = (*dayPart)->name;
        } else if (const auto *schedule = std::get_if<RosterSchedulePtr>(&item.value)) {
            e.kind = Kind::Schedule;
            e.key = u"schedule:"_s + (*schedule)->diffIdentifier();
            e.title = (*schedule)->name;
        } else if (const auto *row = std::get_if<RosterRowPtr>(&item.value)) {
            const std::int64_t shiftId = (*row)->shiftDTO->shiftID;
            e.kind = Kind::Row;
            e.key = u"row:"_s + QString::number(shiftId);
            e.row = presentRow(**row, rights, origin);
            e.title = e.row.name;
            e.subtitle = e.row.time;
            e.body = e.row.job;
            e.shiftId = shiftId;
        } else if (const auto *empty = std::get_if<EmptyListViewModel>(&item.value)) {
            e.kind = Kind::Empty;
            e.key = u"empty"_s;
            e.title = empty->title;
            e.subtitle = empty->descr;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

void BM_RosterDayScreen(benchmark::State &state)
{
    const RosterDayAnswers answers = dayAnswers();
    const RosterAssemblyContext ctx = dayContext();
    RosterViewerRights rights;
    rights.phoneNumbers = true;
    rights.hoursColumn = true;
    rights.attributeBadges = true;
    rights.editShifts = true;
    rights.clientId = 7310;
    double decode = 1e9;
    double screen = 1e9;
    std::size_t rows = 0;
    for (auto _ : state) {
        // Alternating the two lets both meet the same state of the machine.
        for (int round = 0; round < 15; ++round) {
            decode = std::min(decode, bench::threadCpuSecondsOf([&] {
                const RosterPhaseResults results = decodeDay(answers);
                benchmark::DoNotOptimize(results);
            }));
            RosterListModel list;
            screen = std::min(screen, bench::threadCpuSecondsOf([&] {
                const auto data = assembleRoster(decodeDay(answers), ctx);
                list.setEntries(closedEntries(*data, rights));
            }));
            rows = list.entries().size();
        }
        state.SetIterationTime(screen);
    }
    const double ratio = screen / decode;
    state.counters["bytes"] = double(answers.shifts.size() + answers.employees.size() + answers.config.size()
        + answers.userJobs.size() + answers.weekStatus.size());
    state.counters["entries"] = double(rows);
    state.counters["ms_decode"] = decode * 1000.0;
    state.counters["ms_screen"] = screen * 1000.0;
    state.counters["screen_ratio"] = ratio;
    std::printf("roster day: decode %.2f ms, decode and screen %.2f ms (%zu entries), ratio %.2f (%s, limit 2)\n",
        decode * 1000.0, screen * 1000.0, rows, ratio, ratio <= 2.0 ? "within" : "OVER");
}

BENCHMARK(BM_RosterDayScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
