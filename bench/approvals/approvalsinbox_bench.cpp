// The manager's approvals inbox of a busy store: 200 pending time-off requests (and 40 decided ones
// the inbox leaves out), 90 trades (releases with three pick-ups each, and swaps), 20 profile photos
// and 40 availability changes, with the 300 employees the rows name. The inbox's own model loads them
// through a service that decodes the answers' bytes, and builds its rows as the screen shows them.
// The baseline is decoding the same bytes alone.
//   ms_decode      best processor time to decode the four answers
//   ms_inbox       the same through the inbox's model, its rows built and its list filled from empty
//   inbox_ratio    ms_inbox / ms_decode; what the screen does with the answers should cost no more than
//                  reading them does, so it stays at or below 2
//
// Profile (perf, this benchmark): the rows cost about 6.5 times the decode at first. Building each row's
// texts was 54 % of the run: the trades' "M/d/yyyy" and "h:mma" texts read and written again through
// ICU (reading 20 %, writing 17 %), the time-off dates written and their calendar differences (6 %).
// One plain waste: every time-off row copied the answer's whole employee, kind and shift tables to
// look one entry up (300 employees a row); the tables are read in place now (about 6 afterwards).
// Callgrind then showed the rows' own work at 3.9 times the decode's instructions, nearly all ICU: reading
// a trade's date or time costs about 44 thousand instructions (the strict read writes the text back to
// compare), each time-off row read its span's calendar difference twice (dates and day parts) and a third
// time for its day count. Now one build of the rows writes each distinct text or instant once (the trades'
// dates and times and the availability dates repeat across rows), and a request's span is read once for
// both its lines; a row's key is written without parsing an argument pattern. Loaded machine, three runs
// side by side: 5.9-7.3 before, 2.9-3.3 after (callgrind: the rows' own instructions fell from 3.9 to 1.7
// times the decode's). What was left then: the time-off rows' own dates (each request starts on a day of
// its own here, so most are written once anyway, about 12 thousand instructions each), the span's calendar
// difference per row, and the first read of each distinct trade text.
// Callgrind of loadData over the fifteen rounds, decode 129 M instructions of 309 M: writing dates 71 M (ICU's
// formatter 57 M: the time-off rows' "EEE, M/d/yy", whose two-digit year the kit's plain writer did not
// take), calendar differences 32 M (ICU's search of each unit, four per request), reading dates 18 M (ICU's
// parser 9 M: the trades' "h:mma", a 12-hour clock the plain reader did not take). Now the plain writer
// writes two-digit years, the plain reader reads "h" with "a" (exactly as ICU, the rest left to it), and
// days, hours, minutes and seconds between instants are counted in plain arithmetic where the zone keeps
// one offset around them, the span between its transitions kept on the calendar. Callgrind: 309 M before,
// then 256 M, 244 M, 226 M and 216 M after each of the four steps (2.40, 1.99, 1.89, 1.76 and 1.67 times
// the decode). Timed, three or more runs each, side by side with the decode: 2.71-2.78 before, then
// 2.21-2.28, 2.07-2.16, 1.95-2.02 and 1.82-1.88 (one run of eight at 2.19 while the machine was busy).
// The rows' texts are now mostly the plain writer's own work (the text and the zone's offset, about 2.5
// thousand instructions a text).
// Looked at again while the roster's figures were worked on (no change made here): 1.83-1.88 in three
// runs on a quiet core, within the goal but without a clear margin. Callgrind per round: the decode 8.6 M
// instructions, the inbox 14.4 M with its decode (1.67 times). Of the 5.8 M the rows add, their texts
// take 4.4 M (the time-off spans' dates 1.5 M, of which writing dates 1.2 M; day parts 0.7 M; adding
// days in the calendar 0.5 M), the items 0.5 M and the model's own work the rest. The dates are
// already written once per distinct value (each request here has days of its own); the next cut is
// in the spans' day parts and calendar additions, or the plain writer itself.
// Then, on a processor whose simdjson decode is quicker (1.99 and 2.01 in two runs of the table), the rows' own
// assembly (callgrind, the fifteen rounds): each row's key was two numbers made texts and joined (930 instructions a
// row) and its spoken line a list of its texts joined (the list's growth and the join 1,650); the key is now written
// in one text and the line written into one text of its exact length, and the row takes its texts over rather than
// copying them. The rows' assembly 74.7 M -> 65.7 M instructions, the inbox 1.71 -> 1.62 times the decode's. Five
// pairs alternating with the build before on one core: 1.89-2.02 (median 1.98) before, 1.84-1.90 (median 1.87) after.

#include "approvals/approvalsbuilder.h"
#include "approvals/approvalsmasterviewmodel.h"
#include "approvals/approvalsservice.h"
#include "approvalstestsupport.h"
#include "dto/coding/json.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace kv;
using namespace Qt::StringLiterals;

constexpr int inboxEmployees = 300;

/** The inbox's answers as the server writes them. */
struct InboxAnswers {
    QByteArray pendingAvailability;
    QByteArray requests;
    QByteArray timeOff;
    QByteArray employees;
};

QString inboxName(int employee)
{
    return u"First%1 Last%1"_s.arg(employee);
}

TimeOffApprovalsDTO timeOffAnswer()
{
    TimeOffApprovalsDTO answer;
    answer.requestSets.emplace();
    answer.employees.emplace();
    answer.timeOffTypeInfo.emplace();
    answer.jobs.emplace();
    answer.shifts.emplace();
    for (int t = 1; t <= 8; ++t) {
        TimeOffTypeInfoDTO type;
        type.id = t;
        type.name = u"Leave kind %1"_s.arg(t);
        type.code = u"K%1"_s.arg(t);
        type.description = u"The store's leave of kind %1"_s.arg(t);
        answer.timeOffTypeInfo->push_back(type);
    }
    for (int e = 1; e <= inboxEmployees; ++e)
        answer.employees->push_back(TimeOffApprovalsEmployeeDTO{e, inboxName(e)});
    // 2024-07-01 00:00 in New York, then a day and a few hours further for each request.
    const double july = 1719806400000.0;
    for (int i = 0; i < 240; ++i) {
        TimeOffApprovalsRequestSetDTO set;
        set.id = 5000 + i;
        set.employeeId = 1 + (i * 7) % inboxEmployees;
        set.timeoffTypeId = 1 + i % 8;
        set.requestType = TimeOffRequestType(i % 4);
        // Whole days for most, a few hours of one day for every fifth.
        set.startDate = july + double(i) * 86400000.0;
        set.endDate = set.startDate + (i % 5 == 0 ? 4 * 3600000.0 : double(1 + i % 3) * 86400000.0);
        set.startDateString = u"2024-07-%1"_s.arg(1 + i % 28);
        set.endDateString = set.startDateString;
        set.reason = u"Family matters, back on the next day"_s;
        set.currentStatus = i % 6 == 5 ? u"Approved"_s : u"PendingApproval"_s;
        set.timeStamp = july - double(240 - i) * 3600000.0;
        answer.requestSets->push_back(set);
    }
    return answer;
}

RequestsForApprovalDTO requestsAnswer()
{
    RequestsForApprovalDTO answer = RequestsForApprovalDTO::emptyRequests();
    for (int i = 0; i < 90; ++i) {
        ApprovalTradeDTO trade;
        trade.shiftId = 60000 + i;
        trade.tradeId = 800 + i;
        trade.releasedById = 1 + (i * 11) % inboxEmployees;
        trade.creationDate = 1720000000000.0;
        trade.type = i % 3 == 0 ? ApprovalTradeType::swap : ApprovalTradeType::release;
        trade.releasedBy = inboxName(int(trade.releasedById));
        trade.releaserSkill = u"Grill"_s;
        trade.shiftDate = u"7/%1/2024"_s.arg(1 + i % 28);
        trade.shiftTime = u"%1:00AM"_s.arg(6 + i % 6);
        trade.shiftEndDate = trade.shiftDate;
        trade.shiftEndTime = u"%1:30PM"_s.arg(1 + i % 6);
        trade.dayPartName = u"Lunch"_s;
        trade.shiftSchedule = u"Front"_s;
        trade.shiftJob = u"Cashier"_s;
        trade.shiftLocation = u"Register %1"_s.arg(1 + i % 4);
        trade.hoursScheduled = 32;
        trade.projectedHoursWithShift = 38.5;
        trade.alerts = std::vector<QString>{u"Overtime"_s};
        trade.currentCost = TradeCostDTO{12000, 0};
        trade.updatedCost = TradeCostDTO{13250, 2};
        if (trade.type == ApprovalTradeType::release) {
            trade.pickups.emplace();
            for (int p = 0; p < 3; ++p) {
                ApprovalPickupDTO pickup;
                pickup.employeeId = 1 + (i * 13 + p) % inboxEmployees;
                pickup.employeeName = inboxName(int(pickup.employeeId));
                pickup.pickedUpDateTime = u"7/8/2024"_s;
                pickup.hoursScheduled = 20;
                pickup.projectedHoursWithShift = 26;
                pickup.currentCost = TradeCostDTO{9000, 0};
                pickup.updatedCost = TradeCostDTO{10250, 0};
                trade.pickups->push_back(pickup);
            }
        }
        answer.trades->push_back(trade);
    }
    for (int i = 0; i < 20; ++i) {
        const int e = 1 + (i * 17) % inboxEmployees;
        answer.imageApprovals->push_back(
            ImageApprovalDTO{4400 + i, u"First%1"_s.arg(e), u"Last%1"_s.arg(e), u"/rest/media/avatar%1.png"_s.arg(i)});
    }
    return answer;
}

std::vector<AvailabilityEntryDTO> availabilityAnswer()
{
    std::vector<AvailabilityEntryDTO> answer;
    for (int i = 0; i < 40; ++i) {
        AvailabilityEntryDTO entry;
        entry.id = 7300 + i;
        entry.effectiveDate = u"2024-08-%1"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        entry.employeeId = 1 + (i * 19) % inboxEmployees;
        entry.clientId = 9100;
        entry.reason = u"New classes this term"_s;
        entry.submitDate = u"2024-07-20T10:00:00.000-04:00"_s;
        entry.groupToken = 90 + i;
        for (int day = 0; day < 5; ++day)
            entry.ranges.push_back(AvailabilityRangeEntryDTO{
                entry.id * 10 + day, entry.id, u"09:00"_s, u"17:00"_s, WeekDay(int(WeekDay::mon) + day)});
        answer.push_back(entry);
    }
    return answer;
}

std::vector<EmployeeDTOPtr> employeesAnswer()
{
    std::vector<EmployeeDTOPtr> staff;
    for (int e = 1; e <= inboxEmployees; ++e) {
        auto employee = std::make_shared<EmployeeDTO>();
        employee->id = e;
        employee->name = inboxName(e);
        employee->firstname = u"First%1"_s.arg(e);
        employee->lastname = u"Last%1"_s.arg(e);
        employee->displayFullName = employee->name;
        employee->displayName = employee->firstname;
        employee->visible = true;
        employee->schedules = {31 + e % 6};
        employee->email = u"employee%1@example.com"_s.arg(e);
        staff.push_back(employee);
    }
    return staff;
}

InboxAnswers inboxAnswers()
{
    return InboxAnswers{json::encode(availabilityAnswer()), json::encode(requestsAnswer()),
        json::encode(timeOffAnswer()), json::encode(employeesAnswer())};
}

ApprovalsData decodeInbox(const InboxAnswers &answers)
{
    ApprovalsData data;
    data.pendingApprovals = json::decode<std::vector<AvailabilityEntryDTO>>(answers.pendingAvailability);
    data.requestsForApproval = json::decode<RequestsForApprovalDTO>(answers.requests);
    data.timeOffApprovals = json::decode<TimeOffApprovalsDTO>(answers.timeOff);
    data.employees = json::decode<std::vector<std::shared_ptr<const EmployeeDTO>>>(answers.employees);
    return data;
}

/** The server's road, its answers already here: each load decodes its bytes and answers at once. */
class DecodingApprovalsService final : public ApprovalsServiceProtocol {
public:
    explicit DecodingApprovalsService(const InboxAnswers &answers) : m_answers(answers) {}
    QCoro::Task<ApprovalsData> loadData() override { co_return decodeInbox(m_answers); }
    QCoro::Task<ApprovalsPaidTimeOffData> loadPaidTimeOffData(std::int64_t) override { co_return {}; }
    QCoro::Task<void> approveImage(std::int64_t) override { co_return; }
    QCoro::Task<void> denyImage(std::int64_t) override { co_return; }
    QCoro::Task<void> approveUnpaidTimeOff(std::int64_t) override { co_return; }
    QCoro::Task<void> approvePaidTimeOff(std::int64_t, QString, AdjustmentsTimeOffContainer) override { co_return; }
    QCoro::Task<void> denyTimeOff(std::int64_t, QString) override { co_return; }

private:
    const InboxAnswers &m_answers;
};

void BM_ApprovalsInbox(benchmark::State &state)
{
    const InboxAnswers answers = inboxAnswers();
    auto auth = std::make_shared<test::ApprovalsAuthorization>();
    ApprovalsMasterViewModel::Dependencies deps;
    deps.service = std::make_shared<DecodingApprovalsService>(answers);
    deps.builder = std::make_shared<const ApprovalsBuilder>(auth, QUrl(u"https://store.example"_s));
    double decode = 1e9;
    double inbox = 1e9;
    int rows = 0;
    for (auto _ : state) {
        // Alternating the two lets both meet the same state of the machine.
        for (int round = 0; round < 15; ++round) {
            decode = std::min(decode, bench::threadCpuSecondsOf([&] {
                const ApprovalsData data = decodeInbox(answers);
                benchmark::DoNotOptimize(data);
            }));
            ApprovalsMasterViewModel model(deps);
            inbox = std::min(inbox, bench::threadCpuSecondsOf([&] { model.loadData(); }));
            rows = model.rows()->rowCount();
            if (!model.isInitialDataLoaded() || model.request()->isBusy()) {
                state.SkipWithError("the inbox did not load at once");
                return;
            }
        }
        state.SetIterationTime(inbox);
    }
    const double ratio = inbox / decode;
    state.counters["bytes"] = double(answers.pendingAvailability.size() + answers.requests.size()
        + answers.timeOff.size() + answers.employees.size());
    state.counters["rows"] = rows;
    state.counters["ms_decode"] = decode * 1000.0;
    state.counters["ms_inbox"] = inbox * 1000.0;
    state.counters["inbox_ratio"] = ratio;
    std::printf("approvals inbox: decode %.2f ms, decode and rows %.2f ms (%d rows), ratio %.2f (%s, limit 2)\n",
        decode * 1000.0, inbox * 1000.0, rows, ratio, ratio <= 2.0 ? "within" : "OVER");
}

BENCHMARK(BM_ApprovalsInbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
