// The approved time off by store day over real HTTP: the ranges and the day parts of a span of work
// weeks (paid and unpaid only) as the loopback server lists them for Ann's store in Chicago, their day
// records, the day cuts of ranges across midnights and clock changes, and failures.
#include "myschedule/myscheduleapprovedtimeoffsservice.h"
#include "myschedule/timeoffservice.h"
#include "myscheduletestsupport.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "mobilecore/cachelayers/clientcachelayer.h"
#include "testserver/routes/routes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// The ranges below are mostly written with -05:00, this zone's offset from 8 March 2026 until the
// clocks go back in November, so 09:00 in a literal is also nine o'clock on the store's clock.
const QString approvedTimeOffZone = u"America/Chicago"_s;

/** Work weeks of March 2026 at the store: week 1 starts on Monday 2 March. */
class ApprovedTimeOffWeeks : public FixedSession {
public:
    // Cleared by a test to play a session that can't place its work weeks; workInterval then
    // answers nothing instead of a span.
    bool knowsWeeks = true;
    std::optional<Interval> workInterval(int startWeek, int endWeek) override
    {
        if (!knowsWeeks)
            return std::nullopt;
        // The days are added on the store's calendar and not as multiples of 24 hours: Sunday 8
        // March has 23, so counting in seconds would put every later week start at one in the
        // morning.
        const Calendar calendar = clientCalendar(zone);
        const Instant first = wallClock(zone, 2026, 3, 2);
        // The end is the start of the day after the last week. Weeks 1 to 4 add 0 and 28 days to 2
        // March and give 2 March to 30 March, the two dates the requests are expected to carry.
        return Interval{*calendar.adding(CalendarComponent::day, (startWeek - 1) * 7, first),
            *calendar.adding(CalendarComponent::day, endWeek * 7, first)};
    }
};

/** A range as the server writes it: wall clocks of the store with their offsets. */
TimeOffByRangeDTO approvedRange(
    const QString &start, const QString &end, TimeOffRequestType type = TimeOffRequestType::paid)
{
    // All ranges share the same leading 1, so in cases with several ranges they differ by their
    // times alone.
    return {1, start, end, type};
}

// Each test gets a fresh signed-in harness and a service over it. A test can go through
// getApprovedTimeOffs, which asks the server, or hand its own ranges and day parts straight to
// map.
class ApprovedTimeOffsTest : public testing::Test {
protected:
    ApprovedTimeOffsTest()
    {
        testserver::registerTimeOffRoutes(harness.server);
        harness.setOnline(true);
        // ASSERT macros can't be used in a constructor, so a failed sign-in throws; the test is
        // then reported as failed without its body running.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        // The service was built before this body runs, from the same shared session object, so the
        // zone set here reaches it too.
        auth->zone = approvedTimeOffZone;
        // Drops what was recorded up to here, so that a test reads back only the requests it
        // caused itself.
        harness.server.clearRequests();
    }

    // Gives each time off request as path?start..end in the order the server recorded them. A
    // missing parameter reads as empty text, so it shows up as a mismatch instead of being passed
    // over.
    [[nodiscard]] QStringList askedPaths() const
    {
        QStringList paths;
        // Requests to other paths, such as the one for the store's configuration, are left out, so
        // the expected lists need not name them.
        for (const auto &request : harness.server.requests())
            if (request.path.startsWith(u"/kv/rest/timeoff/"_s))
                paths.append(request.path + u'?' + request.queryValue(u"start").value_or(QString()) + u".."_s
                    + request.queryValue(u"end").value_or(QString()));
        return paths;
    }

    [[nodiscard]] Instant day(int month, int dayOfMonth) const
    {
        return wallClock(approvedTimeOffZone, 2026, month, dayOfMonth);
    }

    // Must stay ahead of the service: members are built in this order and destroyed in reverse,
    // and the service is given the harness's network and session.
    SessionHarness harness;
    std::shared_ptr<ApprovedTimeOffWeeks> auth = std::make_shared<ApprovedTimeOffWeeks>();
    MyScheduleApprovedTimeOffsService service{std::make_shared<TimeOffService>(harness.network, harness.session), auth,
        std::make_shared<ClientCacheLayer>(harness.network, harness.session)};
};

TEST_F(ApprovedTimeOffsTest, TheWeeksTimeOffBecomesOneRecordPerStoreDay)
{
    const auto records = await(service.getApprovedTimeOffs(1, 4));

    // The ranges, then the day parts, each asked for once over the weeks' store days.
    EXPECT_EQ(askedPaths(),
        (QStringList{u"/kv/rest/timeoff/range/by-employee?2026-03-02..2026-03-30"_s,
            u"/kv/rest/timeoff/dayparts/current-employee?2026-03-02..2026-03-30"_s}));
    // Saturday and Sunday off (Sunday has 23 hours: the clocks go forward), the lunch of Sunday besides,
    // and an afternoon; the day off of April and the day to work are of other kinds.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].date, day(3, 7));
    EXPECT_TRUE(records[0].isFullDay);
    // A whole day carries the bare text. A part of a day adds its hours, as the record of 28 March
    // shows.
    EXPECT_EQ(records[0].timeOffs, QStringList{u"Approved Off"_s});
    EXPECT_EQ(records[1].date, day(3, 8));
    EXPECT_TRUE(records[1].isFullDay) << "a full day stays full";
    // The range and the day part of one day share a record, with the range's text first.
    EXPECT_EQ(records[1].timeOffs, (QStringList{u"Approved Off"_s, u"Approved Off Lunch"_s}));
    EXPECT_EQ(records[2].date, day(3, 28));
    EXPECT_FALSE(records[2].isFullDay);
    EXPECT_EQ(records[2].timeOffs, QStringList{u"Approved Off @ 1:00 PM - 6:00 PM"_s});
}

// Hands ranges directly to map, so each case fixes its input exactly and does without the server's
// own list.
TEST_F(ApprovedTimeOffsTest, RangesAreCutAtTheStoresMidnights)
{
    struct RangeCase {
        const char *name;
        std::vector<TimeOffByRangeDTO> ranges;
        std::vector<ScheduleApprovedTimeoffs> expected;
    };
    const QString off = u"Approved Off"_s;
    // A last day that ends at 23:59:59 still counts as whole, and a range ending at 00:00 leaves
    // no record for the day it touches. The UTC case spans 49 hours: 05:00Z is midnight of 31
    // October at -05:00 and 06:00Z is midnight of 2 November at -06:00, so the days have 24 and 25
    // hours. In the last case the first range has no offset and the second ends before it starts;
    // the third still gets its record.
    const std::vector<RangeCase> cases{
        {"within a day", {approvedRange(u"2026-03-10T09:00:00.000-05:00"_s, u"2026-03-10T17:00:00.000-05:00"_s)},
            {{day(3, 10), false, {u"Approved Off @ 9:00 AM - 5:00 PM"_s}}}},
        {"Monday to Wednesday night",
            {approvedRange(u"2026-03-16T00:00:00.000-05:00"_s, u"2026-03-18T23:59:59.000-05:00"_s)},
            {{day(3, 16), true, {off}}, {day(3, 17), true, {off}}, {day(3, 18), true, {off}}}},
        {"evening into the next morning",
            {approvedRange(u"2026-03-16T18:00:00.000-05:00"_s, u"2026-03-17T10:00:00.000-05:00"_s)},
            {{day(3, 16), false, {u"Approved Off @ 6:00 PM - 12:00 AM"_s}},
                {day(3, 17), false, {u"Approved Off @ 12:00 AM - 10:00 AM"_s}}}},
        {"ending at midnight", {approvedRange(u"2026-03-16T00:00:00.000-05:00"_s, u"2026-03-17T00:00:00.000-05:00"_s)},
            {{day(3, 16), true, {off}}}},
        {"across the night the clocks go back, in UTC",
            {approvedRange(u"2026-10-31T05:00:00.000Z"_s, u"2026-11-02T06:00:00.000Z"_s)},
            {{wallClock(approvedTimeOffZone, 2026, 10, 31), true, {off}},
                {wallClock(approvedTimeOffZone, 2026, 11, 1), true, {off}}}},
        {"two on one day, the second whole",
            {approvedRange(u"2026-03-10T09:00:00.000-05:00"_s, u"2026-03-10T11:00:00.000-05:00"_s),
                approvedRange(u"2026-03-10T00:00:00.000-05:00"_s, u"2026-03-11T00:00:00.000-05:00"_s)},
            {{day(3, 10), true, {u"Approved Off @ 9:00 AM - 11:00 AM"_s, off}}}},
        {"unreadable or reversed ranges skip themselves",
            {approvedRange(u"2026-03-10T09:00:00"_s, u"2026-03-10T11:00:00.000-05:00"_s),
                approvedRange(u"2026-03-12T11:00:00.000-05:00"_s, u"2026-03-12T09:00:00.000-05:00"_s),
                approvedRange(u"2026-03-13T09:00:00.000-05:00"_s, u"2026-03-13T10:00:00.000-05:00"_s)},
            {{day(3, 13), false, {u"Approved Off @ 9:00 AM - 10:00 AM"_s}}}},
    };
    for (const RangeCase &c : cases) {
        const auto records = await(service.map(MyScheduleTimeOffs{{}, c.ranges}));
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(records.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].date, c.expected[i].date) << c.name << " " << i;
            EXPECT_EQ(records[i].isFullDay, c.expected[i].isFullDay) << c.name << " " << i;
            EXPECT_EQ(records[i].timeOffs, c.expected[i].timeOffs) << c.name << " " << i;
        }
    }
    // Runs after all the cases, so it covers every map call above.
    for (const auto &request : harness.server.requests())
        EXPECT_NE(request.path, u"/kv/rest/client/schedule-config"_s) << "ranges alone need no configuration";
}

TEST_F(ApprovedTimeOffsTest, DayPartsAreNamedByTheStoreAndAllOfThemMakeAWholeDay)
{
    // The store has four day parts: Breakfast (1), Lunch (2), Dinner (3) and Overnight (4).
    const auto part = [](std::int64_t id, const QString &date) {
        return TimeOffByDayPartDTO{id, id, date, TimeOffRequestType::unpaid};
    };
    // 10 March has two entries, one of them unknown, and stays partial with one name. 12 March has
    // all four parts and 14 March has three known ones plus the unknown 9: both reach the store's
    // count of four and become whole days.
    const auto records = await(service.map(MyScheduleTimeOffs{
        {part(1, u"2026-03-10"_s), part(3, u"2026-03-11"_s), part(9, u"2026-03-10"_s), part(1, u"2026-03-12"_s),
            part(2, u"2026-03-12"_s), part(3, u"2026-03-12"_s), part(4, u"2026-03-12"_s), part(2, u"3/13/2026"_s),
            part(9, u"2026-03-14"_s), part(1, u"2026-03-14"_s), part(2, u"2026-03-14"_s), part(3, u"2026-03-14"_s)},
        {approvedRange(u"2026-03-11T09:00:00.000-05:00"_s, u"2026-03-11T11:00:00.000-05:00"_s)}}));
    ASSERT_EQ(records.size(), 4u);
    // The result isn't sorted by date: 11 March has a range and so comes before 10 March, which
    // has day parts only.
    EXPECT_EQ(records[0].date, day(3, 11)) << "the ranges' records come first";
    EXPECT_FALSE(records[0].isFullDay);
    // The dinner of 11 March joins the record its range already made instead of opening a second
    // one.
    EXPECT_EQ(records[0].timeOffs, (QStringList{u"Approved Off @ 9:00 AM - 11:00 AM"_s, u"Approved Off Dinner"_s}));
    EXPECT_EQ(records[1].date, day(3, 10));
    EXPECT_FALSE(records[1].isFullDay);
    EXPECT_EQ(records[1].timeOffs, QStringList{u"Approved Off Breakfast"_s}) << "an unknown day part gives no text";
    EXPECT_EQ(records[2].date, day(3, 12));
    EXPECT_TRUE(records[2].isFullDay);
    // Once the day is whole, the single bare text replaces the names of the four parts.
    EXPECT_EQ(records[2].timeOffs, QStringList{u"Approved Off"_s});
    // An unreadable day is skipped; an unknown day part still counts towards the whole day.
    EXPECT_EQ(records[3].date, day(3, 14));
    EXPECT_TRUE(records[3].isFullDay);
    EXPECT_EQ(records[3].timeOffs, QStringList{u"Approved Off"_s});
}

TEST_F(ApprovedTimeOffsTest, NoWeeksAskNothingAndAFailedRequestFailsTheWhole)
{
    auth->knowsWeeks = false;
    EXPECT_TRUE(await(service.getApprovedTimeOffs(1, 22)).empty());
    // Without a span there are no dates to ask for, so the service must return an empty list
    // before it sends anything.
    EXPECT_TRUE(askedPaths().isEmpty());

    auth->knowsWeeks = true;
    // The fixture has already registered this path; the test relies on the later handler being the
    // one that answers. The ranges request is left working, so the failure comes from the day
    // parts alone.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/dayparts/current-employee"_s,
        [](const testserver::Request &) { return testserver::Response::error(503, u"DOWN"_s, u"Try later"_s); },
        testserver::TestServer::Access::Protected);
    EXPECT_ANY_THROW((void)await(service.getApprovedTimeOffs(1, 4)));

    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &) { return testserver::Response::error(503, u"DOWN"_s, u"Try later"_s); },
        testserver::TestServer::Access::Protected);
    // One day part and no range is enough to need the configuration, since the names and the
    // number of parts come from it. Its failure has to surface and not turn into a record without
    // a name.
    EXPECT_ANY_THROW((void)await(
        service.map(MyScheduleTimeOffs{{TimeOffByDayPartDTO{1, 2, u"2026-03-10"_s, TimeOffRequestType::paid}}, {}})))
        << "day parts need the store's configuration";
}

} // namespace
} // namespace kv::test
