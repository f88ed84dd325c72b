/*
 * Tests how the user's next shift is found and described, first as a pure calculation and then
 * through a full load. The table cases call pick and timeLeftText with fixed instants, so time
 * zones, clock changes and boundaries can be checked exactly. The fixture cases log in to a
 * loopback server, place shifts relative to the current time and let loadData fetch shifts, staff
 * and configuration. Each completion is recorded in a shared Callback, which the tests inspect
 * after running the event loop. The last tests cover a failed request and a session that ends
 * before or during a load.
 */
#include "kvkit/mobilecore/session/sessionharness.h"

#include "kvkit/dto/calendar/storewalltime.h"

#include "dto/calendar/storecalendar.h"
#include "dto/coding/json.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "mobilecore/cache/storagetype.h"
#include "mobilecore/upcoming/upcomingshifthelper.h"
#include "testserver/handlers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

const QString chicago = QStringLiteral("America/Chicago");
const QString losAngeles = QStringLiteral("America/Los_Angeles");

// The default job 7 and location 11 are the ids that the crew test's configuration names Cook and
// Grill. Duration is in minutes, so 480 from 09:00 ends at 17:00.
ShiftDTOPtr shift(std::int64_t id, std::int64_t owner, const char *date, const char *time, std::int64_t minutes,
    std::int64_t job = 7, std::int64_t role = 3, std::int64_t location = 11)
{
    auto s = std::make_shared<ShiftDTO>();
    s->shiftID = id;
    s->ownerID = owner;
    s->startDate = QString::fromLatin1(date);
    s->startTime = QString::fromLatin1(time);
    s->duration = minutes;
    s->jobID = job;
    s->roleID = role;
    s->locationID = location;
    return s;
}

EmployeeDTOPtr employee(std::int64_t id, const char *name)
{
    auto e = std::make_shared<EmployeeDTO>();
    e->id = id;
    e->name = QString::fromLatin1(name);
    return e;
}

// ---- which shift is next

struct PickCase {
    const char *name;
    // The store's zone, in which the shifts' date and time texts are read; now is an absolute
    // instant and may be built from another zone.
    QString zone;
    Instant now;
    std::vector<ShiftDTOPtr> shifts;
    std::optional<std::int64_t> upcoming;
    // Empty both when nothing is upcoming and when the chosen shift has already begun.
    std::optional<QString> timeLeft;
};

class UpcomingPick : public testing::TestWithParam<PickCase> {};

TEST_P(UpcomingPick, IsTheUsersEarliestShiftNotYetOver)
{
    const auto &c = GetParam();
    // Neither staff nor a configuration is given: the choice of shift must depend on the shifts,
    // the user, the instant and the zone alone.
    const auto result = UpcomingShiftHelper::pick(c.shifts, {}, nullptr, 77, c.now, c.zone);
    ASSERT_EQ(result.upcoming.has_value(), c.upcoming.has_value());
    // Without an upcoming shift there is nothing to overlap with, so both crew lists must be
    // absent, not empty. The return also keeps the code below from reading an empty optional.
    if (!c.upcoming) {
        EXPECT_FALSE(result.working);
        EXPECT_FALSE(result.notWorking);
        return;
    }
    EXPECT_EQ(result.upcoming->shiftId, *c.upcoming);
    EXPECT_EQ(result.upcoming->timeLeft, c.timeLeft);
}

// The first case lists the later shift first, so input order must not decide. A shift's end is
// exclusive: 09:00 plus 480 minutes is 17:00, and at 17:00 the next day's 09:00 shift is chosen,
// 16 hours away. The overnight shift runs from 22:00 to 06:00, so it is still on at 01:00 although
// its start date is yesterday. In the fall-back case 45 of the 60 minutes have passed, yet the
// store's clock shows 01:15, earlier than the 01:30 start; comparing wall-clock texts would go
// wrong there.
INSTANTIATE_TEST_SUITE_P(Shifts, UpcomingPick,
    testing::Values(PickCase{"later_today", chicago, at(chicago, 2026, 12, 17, 8),
                        {shift(2, 77, "2026-12-18", "09:00", 480), shift(1, 77, "2026-12-17", "09:00", 480)}, 1,
                        QStringLiteral("1 hr")},
        PickCase{"in_progress_has_no_time_left", chicago, at(chicago, 2026, 12, 17, 10),
            {shift(1, 77, "2026-12-17", "09:00", 480), shift(2, 77, "2026-12-18", "09:00", 480)}, 1, std::nullopt},
        PickCase{"ended_at_its_end", chicago, at(chicago, 2026, 12, 17, 17),
            {shift(1, 77, "2026-12-17", "09:00", 480), shift(2, 77, "2026-12-18", "09:00", 480)}, 2,
            QStringLiteral("16 hrs")},
        // 23:30 on the device (New York) is 20:30 at the store: the 21:00 store shift has not begun.
        PickCase{"store_behind_device", losAngeles, at(QStringLiteral("America/New_York"), 2026, 12, 17, 23, 30),
            {shift(1, 77, "2026-12-17", "21:00", 240), shift(2, 77, "2026-12-18", "08:00", 240)}, 1,
            QStringLiteral("30 mins")},
        PickCase{"overnight_past_store_midnight", chicago, at(chicago, 2026, 12, 17, 1),
            {shift(1, 77, "2026-12-16", "22:00", 480), shift(2, 77, "2026-12-17", "22:00", 480)}, 1, std::nullopt},
        // 01:00 CST plus 180 minutes is 05:00 CDT: at 04:30 the shift is still on.
        PickCase{"spring_forward_night", chicago, at(chicago, 2026, 3, 8, 4, 30),
            {shift(1, 77, "2026-03-08", "01:00", 180), shift(2, 77, "2026-03-08", "06:00", 240)}, 1, std::nullopt},
        // 01:30 on the fall-back night is its first occurrence (06:30Z); an hour later it is over.
        PickCase{"fall_back_night", chicago, Instant::fromSecondsSince1970(1793514600 + 45 * 60),
            {shift(1, 77, "2026-11-01", "01:30", 60), shift(2, 77, "2026-11-01", "09:00", 60)}, 1, std::nullopt},
        PickCase{"unreadable_time_is_skipped", chicago, at(chicago, 2026, 12, 17, 6),
            {shift(1, 77, "2026-12-17", "25:99", 60), shift(2, 77, "2026-12-17", "07:00", 60)}, 2,
            QStringLiteral("1 hr")},
        PickCase{"only_coworkers", chicago, at(chicago, 2026, 12, 17, 6), {shift(1, 83, "2026-12-17", "07:00", 60)},
            std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Ann's shift runs from 09:00 to 17:00. Luis works 16:00 to 21:00 and Priya 08:00 to 14:00, so
// both overlap it without lying inside it. Omar begins exactly at 17:00, which shares no time with
// her, and Mei has no shift at all.
TEST(UpcomingPickCrew, CoworkersOverlapTheShiftAndEveryoneElseIsOff)
{
    const auto config = json::decode<ScheduleConfigDTOPtr>(QByteArray(R"({"dayParts": [], "skills": [],
        "jobs": [{"id": 7, "name": "Cook", "type": 2, "disabled": false, "updateable": true, "visible": true,
                  "errorCode": 0, "success": true, "defaultScheduleId": 3, "externalRef": 1, "payRate": 15,
                  "locationList": [{"id": 11, "name": "Grill", "type": 0, "disabled": false, "updateable": true,
                                    "visible": true, "errorCode": 0, "success": true}]}],
        "schedules": [{"id": 3, "name": "Kitchen", "disabled": false}]})"));
    // Shift 3 names job 8, role 5 and location 21, none of which the configuration holds; shift 5
    // has owner 0, meaning nobody owns it.
    const std::vector<ShiftDTOPtr> shifts{shift(1, 77, "2026-12-17", "09:00", 480),
        shift(2, 84, "2026-12-17", "16:00", 300), shift(3, 83, "2026-12-17", "08:00", 360, 8, 5, 21),
        shift(4, 81, "2026-12-17", "17:00", 300), shift(5, 0, "2026-12-17", "10:00", 240)};
    const UpcomingShiftHelper::Employees employees{employee(77, "Ann Ng"), employee(81, "Omar Idle"),
        employee(83, "Priya Shah"), employee(84, "Luis Ortega"), employee(86, "Mei Tanaka")};

    const auto result
        = UpcomingShiftHelper::pick(shifts, employees, config.get(), 77, at(chicago, 2026, 12, 17, 7), chicago);
    ASSERT_TRUE(result.upcoming);
    EXPECT_EQ(result.upcoming->shiftStart, QStringLiteral("9:00 AM"));
    EXPECT_EQ(result.upcoming->shiftEnd, QStringLiteral("5:00 PM"));
    EXPECT_EQ(result.upcoming->jobName, QStringLiteral("Cook"));
    EXPECT_EQ(result.upcoming->locationName, QStringLiteral("Grill"));
    EXPECT_EQ(result.upcoming->scheduleName, QStringLiteral("Kitchen"));
    EXPECT_EQ(result.upcoming->ownerName, QStringLiteral("Ann Ng"));
    EXPECT_EQ(result.upcoming->timeLeft, QStringLiteral("2 hrs"));

    // Overlapping shifts soonest first; one that starts as the user's ends does not count, nor an unowned one.
    ASSERT_TRUE(result.working);
    // Priya's 08:00 start comes before Luis's 16:00, although the input lists Luis first.
    ASSERT_EQ(result.working->size(), 2u);
    EXPECT_EQ(result.working->at(0).shiftId, 3);
    EXPECT_EQ(result.working->at(0).ownerName, QStringLiteral("Priya Shah"));
    // An id that cannot be looked up leaves the name unset and keeps the coworker in the list.
    EXPECT_FALSE(result.working->at(0).jobName) << "job 8 is not in the configuration";
    EXPECT_EQ(result.working->at(1).shiftId, 2);
    ASSERT_TRUE(result.notWorking);
    std::vector<std::int64_t> off;
    for (const auto &e : *result.notWorking)
        off.push_back(e->id);
    // Omar has a shift that day but is still off during Ann's. Ann herself is in neither list.
    EXPECT_EQ(off, (std::vector<std::int64_t>{81, 86}));
}

struct TimeLeftCase {
    // Distance from now to the start; zero or negative means the shift has begun and gives no
    // text.
    double seconds;
    std::optional<QString> text;
};

class TimeLeft : public testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeft, CountsWholeMinutesUpToTheStart)
{
    // Any fixed instant would do, as only the difference between the two instants counts.
    const Instant now = Instant::fromSecondsSince1970(1'800'000'000);
    EXPECT_EQ(UpcomingShiftHelper::timeLeftText(now, now.addingSeconds(GetParam().seconds)), GetParam().text);
}

// Part minutes round up: 30 seconds read as 1 min, and 3599 seconds become 60 minutes and so 1 hr.
// At most two units are shown: 2 days, 3 hours and 10 minutes lose the minutes. A zero second unit
// is left out, so 86400 seconds are just 1 day.
INSTANTIATE_TEST_SUITE_P(Texts, TimeLeft,
    testing::Values(TimeLeftCase{0, std::nullopt}, TimeLeftCase{-60, std::nullopt},
        TimeLeftCase{30, QStringLiteral("1 min")}, TimeLeftCase{3599, QStringLiteral("1 hr")},
        TimeLeftCase{3600 + 5 * 60, QStringLiteral("1 hr 5 mins")},
        TimeLeftCase{2 * 86400 + 3 * 3600 + 600, QStringLiteral("2 days 3 hrs")},
        TimeLeftCase{86400, QStringLiteral("1 day")}));

// ---- against the loopback server

class UpcomingShiftHelperTest : public testing::Test {
protected:
    // Logs in and serves three shifts whose times follow the current clock. Counted from now, 9001
    // for the user runs from hour 2 to hour 6, 9002 from hour 2 to hour 4, and 9003 is moved to
    // hour 7. So only 9002 overlaps the user's shift.
    void SetUp() override
    {
        testserver::registerScheduleRoutes(harness.server);
        ASSERT_TRUE(harness.login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42")).success);
        // Shifts placed two hours from now at the store, so the test does not depend on the day it runs.
        const Instant start = Instant::now().addingSeconds(2 * 3600);
        // The texts must be in the store's zone, because that is how shift dates and times are
        // read back. The fixed locale and calendar keep the machine's own settings from changing
        // the digits or the year.
        const DateFormatOptions options{
            QStringLiteral("en_US_POSIX"), TimeZone::named(chicago), CalendarKind::gregorian, QString(), QString()};
        const QString date = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd"), options).string(start);
        const QString time = DateFormatter::withPattern(QStringLiteral("HH:mm"), options).string(start);
        QJsonArray shifts;
        for (const auto &s :
            {shift(9001, 77, "", "", 240), shift(9002, 83, "", "", 120), shift(9003, 84, "", "", 60)}) {
            // All three get the same start here; the third is moved afterwards.
            s->startDate = date;
            s->startTime = time;
            shifts.append(QJsonDocument::fromJson(json::encode(s)).object());
        }
        // toObject returns a copy, so the changed object has to be assigned back into the array.
        // Five hours after the common start is one hour past the end of the user's 240 minutes.
        shifts[2] = [&] {
            QJsonObject later = shifts[2].toObject();
            later.insert(QStringLiteral("startTime"),
                DateFormatter::withPattern(QStringLiteral("HH:mm"), options).string(start.addingSeconds(5 * 3600)));
            // The date is formatted again as well, since the extra five hours may cross midnight
            // at the store.
            later.insert(QStringLiteral("startDate"),
                DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd"), options)
                    .string(start.addingSeconds(5 * 3600)));
            return later;
        }();
        postedShifts = shifts;
        // The handler captures this copy by value and so does not depend on the fixture's member.
        const QJsonArray answer = postedShifts;
        harness.server.addRoute(
            testserver::Method::Get, QStringLiteral("/kv/rest/shifts/posted"),
            [answer](const testserver::Request &) { return testserver::Response::json(answer); },
            testserver::TestServer::Access::Protected);
    }

    // What a completion delivered, plus how often and on which thread. It is held by shared_ptr,
    // so a completion that arrives late still writes to live memory after the test body has ended.
    struct Callback {
        // A count and not a flag, so that a second call or an unwanted one can be seen.
        int calls = 0;
        bool mainThread = false;
        std::exception_ptr error;
        std::optional<UpcomingShiftVM> upcoming;
        std::optional<std::vector<UpcomingShiftVM>> working;
        std::optional<UpcomingShiftHelper::Employees> notWorking;
    };

    UpcomingShiftHelper::Completion recordInto(std::shared_ptr<Callback> seen)
    {
        return [seen](std::exception_ptr error, std::optional<UpcomingShiftVM> upcoming,
                   std::optional<std::vector<UpcomingShiftVM>> working,
                   std::optional<UpcomingShiftHelper::Employees> off) {
            ++seen->calls;
            // Compares with the thread that owns the application object, which is where callers of
            // loadData get their answer.
            seen->mainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            seen->error = error;
            seen->upcoming = std::move(upcoming);
            seen->working = std::move(working);
            seen->notWorking = std::move(off);
        };
    }

    SessionHarness harness;
    // Kept so that a test can serve the same shifts again through a slower route.
    QJsonArray postedShifts;
};

TEST_F(UpcomingShiftHelperTest, LoadsTheStoresShiftsStaffAndConfigurationAndAnswersOnce)
{
    UpcomingShiftHelper helper(harness.network, harness.session);
    auto seen = std::make_shared<Callback>();
    helper.loadData(recordInto(seen));
    ASSERT_TRUE(spinUntil([seen] { return seen->calls > 0; }));
    // Keeps the event loop running a little longer, so that a second completion would be counted
    // before the next check.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(seen->calls, 1);
    EXPECT_TRUE(seen->mainThread);
    EXPECT_FALSE(seen->error);
    ASSERT_TRUE(seen->upcoming);
    EXPECT_EQ(seen->upcoming->shiftId, 9001);
    EXPECT_EQ(seen->upcoming->jobName, QStringLiteral("Cook"));
    EXPECT_EQ(seen->upcoming->locationName, QStringLiteral("Grill"));
    EXPECT_TRUE(seen->upcoming->timeLeft);
    ASSERT_TRUE(seen->working);
    // Only Priya's 9002 overlaps; Luis's 9003 starts after the user's shift has ended.
    ASSERT_EQ(seen->working->size(), 1u);
    EXPECT_EQ(seen->working->front().ownerName, QStringLiteral("Priya Shah"));
    ASSERT_TRUE(seen->notWorking);
    EXPECT_EQ(seen->notWorking->size(), 3u) << "Omar, Luis (later) and Mei";

    // Takes the first matching request out of the server's log. Both returns must have the same
    // optional type, because the lambda's return type is deduced from them.
    const auto posted = [&] {
        for (const auto &r : harness.server.requests())
            if (r.path == QStringLiteral("/kv/rest/shifts/posted"))
                return std::optional(r);
        return std::optional<testserver::Request>();
    }();
    ASSERT_TRUE(posted);
    // The user's own id would give no coworkers to compare with, so the request has to ask for
    // everybody.
    EXPECT_EQ(posted->queryValue(u"employeeId"), QStringLiteral("-1")) << "every employee's shifts";
    EXPECT_EQ(harness.requestsTo(QStringLiteral("/kv/rest/client/employees")), 1);
    EXPECT_EQ(harness.requestsTo(QStringLiteral("/kv/rest/client/schedule-config")), 1);
    // The public formatter must produce the very text stored in the result, so both have to use
    // the same zone and pattern.
    EXPECT_EQ(helper.displayTimeFmt().string(seen->upcoming->start), seen->upcoming->shiftStart);
}

TEST_F(UpcomingShiftHelperTest, ALaterLoadAnswersTheStaffAndConfigurationFromTheStoreLayersCache)
{
    // The helper lives inside the loop body, so the first one is destroyed before the second is
    // built.
    for (int round = 0; round < 2; ++round) {
        // A new helper each time, as the extensions make one per request: the files answer, not memory.
        UpcomingShiftHelper helper(harness.network, harness.session);
        auto seen = std::make_shared<Callback>();
        helper.loadData(recordInto(seen));
        ASSERT_TRUE(spinUntil([seen] { return seen->calls > 0; }));
        EXPECT_FALSE(seen->error);
        ASSERT_TRUE(seen->notWorking);
        EXPECT_EQ(seen->notWorking->size(), 3u);
    } // the helper's layers, gone here, finish their cache writes first
    // One request in total for two loads: the first round fetched the staff and the second did not
    // ask the server again. The same holds for the configuration below.
    EXPECT_EQ(harness.requestsTo(QStringLiteral("/kv/rest/client/employees")), 1);
    EXPECT_EQ(harness.requestsTo(QStringLiteral("/kv/rest/client/schedule-config")), 1);
    EXPECT_TRUE(QFile::exists(
        QDir(storage::folder(StorageType::cache)).filePath(QStringLiteral("ClientCacheLayer-ScheduleEmployees.json"))));
}

TEST_F(UpcomingShiftHelperTest, AFailedLoadIsReportedWithNothingElse)
{
    // Takes over the path that the other tests load the staff from, so this one request fails
    // while the posted shifts are still served.
    harness.server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/client/employees"),
        [](const testserver::Request &) {
            return testserver::Response::error(500, QStringLiteral("E"), QStringLiteral("Down"));
        },
        testserver::TestServer::Access::Protected);
    UpcomingShiftHelper helper(harness.network, harness.session);
    auto seen = std::make_shared<Callback>();
    helper.loadData(recordInto(seen));
    ASSERT_TRUE(spinUntil([seen] { return seen->calls > 0; }));
    EXPECT_TRUE(basicErrorOf(seen->error));
    // Shifts that did arrive must not be passed on in part: with an error set, each result stays
    // empty.
    EXPECT_FALSE(seen->upcoming);
    EXPECT_FALSE(seen->working);
    EXPECT_FALSE(seen->notWorking);
}

TEST_F(UpcomingShiftHelperTest, NeverCallsBackWithoutItsSession)
{
    UpcomingShiftHelper gone(harness.network, harness.session);
    // Drops the harness's hold on the session. A helper that kept the session alive by itself
    // would go on to load and call back.
    harness.session.reset();
    auto seenGone = std::make_shared<Callback>();
    gone.loadData(recordInto(seenGone));
    // Absence can only be shown by waiting, so the loop runs for a while before the count is read.
    spinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(seenGone->calls, 0);
    EXPECT_EQ(harness.requestsTo(QStringLiteral("/kv/rest/shifts/posted")), 0);
}

// The session is still there when the load starts and is gone by the time the shifts arrive, so
// checking it only at the start would not be enough.
TEST_F(UpcomingShiftHelperTest, NeverCallsBackWhenTheSessionEndsDuringTheLoad)
{
    const QJsonArray answer = postedShifts;
    // The 400 ms delay leaves time to end the session between the request and its answer.
    harness.server.addAsyncRoute(testserver::Method::Get, QStringLiteral("/kv/rest/shifts/posted"),
        testserver::delayed(std::chrono::milliseconds(400),
            [answer](const testserver::Request &) { return testserver::Response::json(answer); }),
        testserver::TestServer::Access::Protected);
    UpcomingShiftHelper helper(harness.network, harness.session);
    auto seen = std::make_shared<Callback>();
    helper.loadData(recordInto(seen));
    // Waits until the server has the request; ending the session sooner would only repeat the case
    // of a session that was gone from the start.
    ASSERT_TRUE(spinUntil([this] { return harness.requestsTo(QStringLiteral("/kv/rest/shifts/posted")) > 0; }));
    harness.session.reset();
    // Twice the route's delay, so the answer has had time to arrive and would have caused a
    // callback.
    spinFor(std::chrono::milliseconds(800));
    EXPECT_EQ(seen->calls, 0);
}

} // namespace
} // namespace kv::test
