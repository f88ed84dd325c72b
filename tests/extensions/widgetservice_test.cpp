// The widget's service: its timelines (entries, rows and reload times) from the app's hand-over, from
// the server (also with an expired token) and on failure, and the rows' texts.
#include "extensionharness.h"

#include "core/shiftglancewidgetservice.h"
#include "core/widgetprovider.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/session/keychainkeys.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/userdefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using test::await;

// 2026-12-17 15:00 UTC: 9:00 in the store (America/Chicago).
constexpr Instant storeNineAM = Instant::fromSecondsSince1970(1797519600.0);

// The default job, role and location ids are those that makeWidgetConfig defines, so a shift built
// without them resolves to that configuration's names. Date and time stay plain text, which lets a
// test pass values that do not parse.
std::shared_ptr<ShiftDTO> makeWidgetShift(std::int64_t id, const QString &date, const QString &time,
    std::int64_t minutes, std::int64_t job = 7, std::int64_t role = 3, std::int64_t location = 11)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = id;
    shift->ownerID = 77;
    shift->clientID = 4021;
    shift->startDate = date;
    shift->startTime = time;
    shift->duration = minutes;
    shift->jobID = job;
    shift->roleID = role;
    shift->locationID = location;
    return shift;
}

// Builds a configuration with one job (id 7) and one schedule (id 3), the ids that makeWidgetShift
// uses by default.
ScheduleConfigDTO makeWidgetConfig(const QString &job, const std::optional<QString> &location, const QString &schedule)
{
    auto kitchen = std::make_shared<JobDTO>();
    kitchen->jobID = 7;
    kitchen->name = job;
    // Without a name the job gets no location at all, so a shift's location id 11 finds nothing.
    // That is a different case from a location whose name is blank.
    if (location) {
        auto place = std::make_shared<JobLocationDTO>();
        place->locationID = 11;
        place->name = *location;
        kitchen->locationListDTO.push_back(place);
    }
    auto role = std::make_shared<ScheduleDTO>();
    role->scheduleID = 3;
    role->name = schedule;
    ScheduleConfigDTO config;
    config.jobs.push_back(kitchen);
    config.schedules.push_back(role);
    return config;
}

// The app group's defaults when they exist, otherwise the standard ones. The tests write settings
// and cached data here, so it has to be the store that the service reads.
DefaultsStore &widgetSuite()
{
    DefaultsStore *group = UserDefaults::groupHostedAppUserDefaults();
    return group ? *group : UserDefaults::standard();
}

// Both ends are included: twelve hours hold 24 half-hour steps, which makes 25 instants, the first
// being the given time itself.
TEST(WidgetTimelineShape, TwentyFiveEntriesEveryHalfHourOverTwelveHours)
{
    const auto dates = ShiftGlanceWidgetService::entryDates(storeNineAM);
    ASSERT_EQ(dates.size(), 25u);
    EXPECT_EQ(dates.front(), storeNineAM);
    EXPECT_EQ(dates.back(), storeNineAM.addingSeconds(12 * 3600.0));
    for (std::size_t i = 1; i < dates.size(); ++i)
        EXPECT_EQ(dates[i].secondsSince(dates[i - 1]), 1800.0);

    const WidgetTimeline loggedOut = ShiftGlanceWidgetService::loggedOutTimeline(storeNineAM);
    // With no session there is nothing to count down, so a single entry is enough, and the widget
    // asks again after an hour.
    ASSERT_EQ(loggedOut.entries.size(), 1u);
    EXPECT_EQ(loggedOut.entries[0].state, MyScheduleShiftsEntry::State::notLoggedIn);
    EXPECT_TRUE(loggedOut.entries[0].storeName.isEmpty());
    EXPECT_EQ(loggedOut.policy, WidgetTimeline::ReloadPolicy::after);
    EXPECT_EQ(loggedOut.reloadAfter, storeNineAM.addingSeconds(3600.0));
}

// The seconds run from the entry's time to the shift's start; a negative value is a start already
// past.
struct UpcomingTextCase {
    const char *name;
    double seconds;
    const char *text;
};

class WidgetUpcomingText : public testing::TestWithParam<UpcomingTextCase> {};

// The text rounds down to whole units: 7199 seconds are 1.99 hours and still read "in 1 hr", while
// 7200 read "in 2 hrs". From 86400 seconds on, days replace hours.
TEST_P(WidgetUpcomingText, CountsWholeHoursThenWholeDays)
{
    const auto &c = GetParam();
    EXPECT_EQ(ShiftGlanceWidgetService::upcomingText(storeNineAM.addingSeconds(c.seconds), storeNineAM),
        QString::fromUtf8(c.text));
}

// Each change of text is tested one second before and exactly at its limit, which also covers the
// singular and plural forms.
INSTANTIATE_TEST_SUITE_P(Boundaries, WidgetUpcomingText,
    testing::Values(UpcomingTextCase{"past", -60, "< 1 hr"}, UpcomingTextCase{"s1", 1, "< 1 hr"},
        UpcomingTextCase{"s3599", 3599, "< 1 hr"}, UpcomingTextCase{"s3600", 3600, "in 1 hr"},
        UpcomingTextCase{"s7199", 7199, "in 1 hr"}, UpcomingTextCase{"s7200", 7200, "in 2 hrs"},
        UpcomingTextCase{"s86399", 86399, "in 23 hrs"}, UpcomingTextCase{"s86400", 86400, "in 1 day"},
        UpcomingTextCase{"s172799", 172799, "in 1 day"}, UpcomingTextCase{"s172800", 172800, "in 2 days"}),
    [](const auto &info) { return std::string(info.param.name); });

// The placeholder and the snapshot must be available without a service. The factory given to the
// provider therefore only records that it was called, and returns null.
TEST(WidgetProviderSample, FixedFiveRowsWithoutSessionCacheOrNetwork)
{
    bool made = false;
    const WidgetProvider provider([&made] {
        made = true;
        return std::unique_ptr<ShiftGlanceWidgetService>();
    });
    const MyScheduleShiftsEntry sample = provider.placeholder();
    ASSERT_EQ(sample.shifts.size(), 5u);
    EXPECT_EQ(sample.storeName, u"Store Name"_s);
    EXPECT_EQ(sample.shifts[0].dayInMonth, u"1"_s);
    EXPECT_EQ(sample.shifts[0].formattedDate, u"Thu, Dec 17"_s);
    EXPECT_EQ(sample.shifts[4].dayInMonth, u"30"_s);
    EXPECT_EQ(sample.shifts[4].displayTime, u"9:00 PM - 11:00 PM"_s);
    EXPECT_EQ(sample.shifts[1].jobInfo, u"Cook \u00B7 Kitchen"_s);
    std::optional<MyScheduleShiftsEntry> snapshot;
    provider.getSnapshot([&snapshot](MyScheduleShiftsEntry entry) { snapshot = std::move(entry); });
    // Checked without any waiting: the snapshot callback has to run before getSnapshot returns.
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->shifts.size(), sample.shifts.size());
    EXPECT_EQ(snapshot->shifts[2].displayTime, sample.shifts[2].displayTime);
    // Neither the placeholder nor the snapshot above may have asked for a service.
    EXPECT_FALSE(made);

    struct LayoutCase {
        WidgetFamily family;
        WidgetLayout withShifts;
        int rows;
    };
    // Medium and large share the list layout but show 2 and 5 rows, which is why the row limit
    // needs the family as well as the layout.
    for (const auto &c : {LayoutCase{WidgetFamily::small, WidgetLayout::small, 1},
             LayoutCase{WidgetFamily::medium, WidgetLayout::list, 2},
             LayoutCase{WidgetFamily::large, WidgetLayout::list, 5},
             LayoutCase{WidgetFamily::accessoryRectangular, WidgetLayout::accessoryShift, 1}}) {
        EXPECT_EQ(widgetLayout(sample, c.family), c.withShifts);
        EXPECT_EQ(widgetRowLimit(c.withShifts, c.family), c.rows);
    }
    // A copy of the sample keeps its logged-in state, so the missing rows alone lead to the
    // not-scheduled layouts.
    MyScheduleShiftsEntry empty = sample;
    empty.shifts.clear();
    EXPECT_EQ(widgetLayout(empty, WidgetFamily::large), WidgetLayout::notScheduled);
    EXPECT_EQ(widgetLayout(empty, WidgetFamily::accessoryRectangular), WidgetLayout::accessoryNotScheduled);
    // Here the state decides: a logged-out entry gets its own layouts, different from those for an
    // empty schedule.
    const MyScheduleShiftsEntry out = ShiftGlanceWidgetService::loggedOutTimeline(storeNineAM).entries[0];
    EXPECT_EQ(widgetLayout(out, WidgetFamily::small), WidgetLayout::loggedOut);
    EXPECT_EQ(widgetLayout(out, WidgetFamily::accessoryRectangular), WidgetLayout::accessoryLoggedOut);
}

// Tests build a service, let it produce a timeline or a row, and then look at the result, the
// server's request log and the shared cache.
class WidgetServiceTest : public testing::Test {
protected:
    // The defaults are shared by the tests of this process, so a row layout or cached shifts left
    // by one test would change the next one's result.
    void SetUp() override { widgetSuite().clear(); }

    // Every call makes a new session and a new service, so the service starts from the stored
    // state as the test has just arranged it.
    std::unique_ptr<ShiftGlanceWidgetService> makeService()
    {
        return std::make_unique<ShiftGlanceWidgetService>(h.makeSession(), h.network);
    }

    test::ExtensionHarness h;
    // Opened on the same suite that SetUp clears, so a test can prepare a hand-over or see what
    // the service has stored or removed.
    ShiftGlanceWidgetCache cache{widgetSuite()};
};

// The row layout is a setting stored per user. It selects which two of job, location and schedule
// are joined by the middle dot.
TEST_F(WidgetServiceTest, JobInfoFollowsTheUsersRowLayout)
{
    h.signIn();
    const auto service = makeService();
    const auto shift = makeWidgetShift(1, u"2026-12-17"_s, u"09:00"_s, 60);
    struct JobInfoCase {
        const char *view;
        const char *job;
        // nullopt builds a job without any location, whereas the text "none" is a location that
        // has a name.
        std::optional<const char *> location;
        const char *schedule;
        const char *expected;
    };
    // An empty or unknown layout shows job and location. A part that is missing, blank or reads
    // "none" in either case is dropped together with the dot, so "NONE" with "Kitchen" gives
    // "Kitchen". When both parts are dropped the text is empty, and the unselected schedule does
    // not fill in.
    const JobInfoCase cases[] = {
        {"", "Cook", "Kitchen", "Lunch", "Cook \u00B7 Kitchen"},
        {"JobLocationShiftView", "Cook", "Kitchen", "Lunch", "Cook \u00B7 Kitchen"},
        {"ScheduleJobShiftView", "Cook", "Kitchen", "Lunch", "Lunch \u00B7 Cook"},
        {"ScheduleLocationShiftView", "Cook", "Kitchen", "Lunch", "Lunch \u00B7 Kitchen"},
        {"SomethingElse", "Cook", "Kitchen", "Lunch", "Cook \u00B7 Kitchen"},
        {"", "NONE", "Kitchen", "Lunch", "Kitchen"},
        {"", "Cook", std::nullopt, "Lunch", "Cook"},
        {"", "", std::nullopt, "Lunch", ""},
        {"ScheduleLocationShiftView", "Cook", "none", "", ""},
    };
    for (const JobInfoCase &c : cases) {
        SCOPED_TRACE(std::string(c.view) + "/" + c.job);
        // The key is the setting's name followed directly by the user's login name.
        widgetSuite().setValue(u"selectedShiftView"_s + u"ann.ng"_s, QString::fromUtf8(c.view));
        // Made after the setting is written, so the result does not depend on when a service reads
        // it.
        const auto fresh = makeService();
        const ScheduleConfigDTO config = makeWidgetConfig(QString::fromUtf8(c.job),
            c.location ? std::optional<QString>(QString::fromUtf8(*c.location)) : std::nullopt,
            QString::fromUtf8(c.schedule));
        EXPECT_EQ(fresh->jobInfo(*shift, &config), QString::fromUtf8(c.expected));
    }
    // Another user's choice is not this user's.
    widgetSuite().setValue(u"selectedShiftView"_s + u"someone.else"_s, u"ScheduleJobShiftView"_s);
    // Only the other user's choice is left, so the default of job and location must come back.
    widgetSuite().remove(u"selectedShiftView"_s + u"ann.ng"_s);
    const ScheduleConfigDTO config = makeWidgetConfig(u"Cook"_s, u"Kitchen"_s, u"Lunch"_s);
    EXPECT_EQ(makeService()->jobInfo(*shift, &config), u"Cook \u00B7 Kitchen"_s);
}

// At 9:00 on Thursday in the store it is midnight, already Friday the 18th, in Tokyo. Any text
// built in the device's zone would thus show a wrong day as well as a wrong hour.
TEST_F(WidgetServiceTest, StoreWallTimeStaysInTheStoreZoneWhateverTheDeviceZone)
{
    h.signIn();
    // The device is in Tokyo (15 hours ahead of the store); the texts and the instants stay the store's.
    const QByteArray previousTz = qgetenv("TZ");
    // The zone is changed in two places: TZ for the process's local time, and the device
    // environment for code that asks it instead.
    qputenv("TZ", "Asia/Tokyo");
    DeviceEnvironment tokyo = DeviceEnvironment::system();
    tokyo.timeZoneId = u"Asia/Tokyo"_s;
    const ScopedDeviceEnvironment device(tokyo);

    const auto service = makeService();
    const ScheduleConfigDTO config = makeWidgetConfig(u"Cook"_s, u"Kitchen"_s, u"Lunch"_s);
    const auto shift = makeWidgetShift(5, u"2026-12-17"_s, u"09:00"_s, 480);
    // One hour before the start, at 8:00 in the store.
    const Instant entry = storeNineAM.addingSeconds(-3600.0);
    const auto row = service->makeShiftVM(*shift, entry, &config);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->dayInMonth, u"17"_s);
    EXPECT_EQ(row->dayInWeek, u"Thu"_s);
    EXPECT_EQ(row->formattedDate, u"Thu, Dec 17"_s);
    // 480 minutes after 9:00 is 17:00.
    EXPECT_EQ(row->displayTime, u"9:00 AM - 5:00 PM"_s);
    EXPECT_EQ(row->start, storeNineAM);
    EXPECT_EQ(row->upcommingStr, u"in 1 hr"_s);
    EXPECT_EQ(row->shiftId, 5);
    EXPECT_EQ(row->clientId, 4021);

    // A late shift belongs to the store's day, not the device's.
    const auto late = service->makeShiftVM(*makeWidgetShift(6, u"2026-12-17"_s, u"23:30"_s, 60), entry, &config);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->formattedDate, u"Thu, Dec 17"_s);
    // The end falls on the next store day, yet the row keeps the date on which the shift starts.
    EXPECT_EQ(late->displayTime, u"11:30 PM - 12:30 AM"_s);
    // From 8:00 to 23:30 is fifteen and a half hours, rounded down to 15.
    EXPECT_EQ(late->upcommingStr, u"in 15 hrs"_s);

    // A shift whose date or time does not read is left out; the others stay, in start order.
    const ShiftGlanceWidgetService::Shifts shifts{makeWidgetShift(7, u"2026-12-17"_s, u"13:00"_s, 60),
        makeWidgetShift(8, u"17/12/2026"_s, u"09:00"_s, 60), makeWidgetShift(9, u"2026-12-17"_s, u"9am"_s, 60),
        makeWidgetShift(10, u"2026-12-17"_s, u"08:00"_s, 60), makeWidgetShift(11, u"2026-12-17"_s, u"13:00"_s, 30)};
    // Seen from 5:00 all readable shifts lie ahead. Shift 8 has its date in another format and
    // shift 9 its time, so three of the five remain.
    const auto rows = service->upcomingShiftVMs(shifts, storeNineAM.addingSeconds(-4 * 3600.0), &config);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].shiftId, 10);
    EXPECT_EQ(rows[1].shiftId, 7); // equal starts keep the server's order
    EXPECT_EQ(rows[2].shiftId, 11);
    // An unset variable reads as a null array, and an empty TZ is not the same as none, so the two
    // cases are restored differently.
    if (previousTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousTz);
}

TEST_F(WidgetServiceTest, EndTimesOnlyWithThePermissionToSeeThem)
{
    h.serveProfileWithPermissions({2, 400}, {4});
    h.signIn();
    const auto service = makeService();
    // The end, 11:00 PM, is passed in but left out together with the dash. Compare the sample's
    // "9:00 PM - 11:00 PM", which shows both.
    EXPECT_EQ(service->displayTime(storeNineAM.addingSeconds(12 * 3600.0), storeNineAM.addingSeconds(14 * 3600.0)),
        u"9:00 PM"_s);
}

TEST_F(WidgetServiceTest, ServerLoadGivesTwentyFiveEntriesThatCountDown)
{
    h.signIn();
    // Drops the requests of the sign-in, so the search below finds the one made for the timeline.
    h.server.clearRequests();
    cache.setShouldUseCache(true); // a hand-over flag without data: the server is asked
    const Instant now = Instant::now();
    const WidgetTimeline timeline = await(makeService()->timeline(now));

    ASSERT_EQ(timeline.entries.size(), 25u);
    EXPECT_EQ(timeline.policy, WidgetTimeline::ReloadPolicy::atEnd);
    // The flag is taken down even though there was no data behind it; the loaded configuration and
    // shifts are then stored for later use.
    EXPECT_FALSE(cache.shouldUseCache());
    EXPECT_TRUE(cache.getConfig());
    ASSERT_TRUE(cache.getShifts());
    const auto posted = h.server.requests();
    const auto request = std::find_if(
        posted.begin(), posted.end(), [](const auto &r) { return r.path == u"/kv/rest/shifts/posted"_s; });
    ASSERT_NE(request, posted.end());
    EXPECT_EQ(request->queryValue(u"employeeId"), u"77"_s);
    // Today and the following thirteen store days, as store midnights.
    const QString start = request->queryValue(u"start").value_or(QString());
    const QString end = request->queryValue(u"end").value_or(QString());
    EXPECT_TRUE(start.endsWith(u"T00:00:00"_s)) << start.toStdString();
    // The end is exclusive: today and thirteen more days end at the midnight fourteen days after
    // the start. The first ten characters are the date, and counting calendar days keeps a clock
    // change from affecting the result.
    EXPECT_EQ(QDate::fromString(start.left(10), Qt::ISODate).daysTo(QDate::fromString(end.left(10), Qt::ISODate)), 14);

    for (std::size_t i = 0; i < timeline.entries.size(); ++i) {
        const MyScheduleShiftsEntry &entry = timeline.entries[i];
        EXPECT_EQ(entry.storeName, u"Harbour Street"_s);
        EXPECT_EQ(entry.date, now.addingSeconds(1800.0 * double(i)));
        for (std::size_t r = 0; r < entry.shifts.size(); ++r) {
            // Strictly later: a shift that starts exactly at the entry's time has already left it.
            EXPECT_GT(entry.shifts[r].start, entry.date);
            if (r > 0) {
                EXPECT_LE(entry.shifts[r - 1].start, entry.shifts[r].start);
            }
            // The countdown is measured from the entry's own time, not from when the timeline was
            // made, because the entries are shown hours later.
            EXPECT_EQ(entry.shifts[r].upcommingStr,
                ShiftGlanceWidgetService::upcomingText(entry.shifts[r].start, entry.date));
        }
        if (i > 0) {
            // All entries draw on one set of shifts, and with time rows can only drop out, so a
            // later entry never has more.
            EXPECT_LE(entry.shifts.size(), timeline.entries[i - 1].shifts.size());
        }
    }
    // The user's shifts two and five days on are in every entry.
    const auto &first = timeline.entries.front().shifts;
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const SGWShiftVM &row) { return row.shiftId == 5008; }));
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const SGWShiftVM &row) { return row.shiftId == 5005; }));
}

// Data and flag together make a hand-over: the service builds the full timeline from the cache and
// then clears the flag, so the next timeline will not take the same data as fresh.
TEST_F(WidgetServiceTest, HandOverIsUsedOnceWithoutAnyRequest)
{
    h.signIn();
    cache.saveConfig(makeWidgetConfig(u"Cook"_s, u"Kitchen"_s, u"Lunch"_s));
    cache.saveShifts({makeWidgetShift(1, u"2026-12-17"_s, u"09:00"_s, 60)});
    cache.setShouldUseCache(true);
    h.server.clearRequests();

    // The timeline begins at 7:00 in the store, two hours before the shift.
    const WidgetTimeline timeline = await(makeService()->timeline(storeNineAM.addingSeconds(-2 * 3600.0)));
    EXPECT_EQ(h.server.requestCount(), 0);
    ASSERT_EQ(timeline.entries.size(), 25u);
    EXPECT_EQ(timeline.policy, WidgetTimeline::ReloadPolicy::atEnd);
    EXPECT_FALSE(cache.shouldUseCache());
    // The shift starts at the third entry's instant: it is in the first two only.
    ASSERT_EQ(timeline.entries[0].shifts.size(), 1u);
    EXPECT_EQ(timeline.entries[0].shifts[0].upcommingStr, u"in 2 hrs"_s);
    // Entry 1 is at 7:30, one and a half hours ahead, rounded down to 1.
    EXPECT_EQ(timeline.entries[1].shifts[0].upcommingStr, u"in 1 hr"_s);
    // Entry 4 is at 9:00, four half hours after 7:00. The shift starts at that very instant, so
    // its row is gone.
    EXPECT_TRUE(timeline.entries[4].shifts.empty());
}

// Being offline is not being logged out: the entry keeps the shifts state and the store's name,
// even when the cache has nothing to show.
TEST_F(WidgetServiceTest, OfflineFallsBackToTheCacheForHalfAnHour)
{
    h.signIn();
    h.setOnline(false);
    const Instant at = storeNineAM.addingSeconds(-2 * 3600.0);
    const WidgetTimeline empty = await(makeService()->timeline(at));
    // A failed load gives one entry with a reload time instead of the 25 that run to their end, so
    // the server is tried again after half an hour.
    ASSERT_EQ(empty.entries.size(), 1u);
    EXPECT_EQ(empty.entries[0].state, MyScheduleShiftsEntry::State::shifts);
    EXPECT_TRUE(empty.entries[0].shifts.empty());
    EXPECT_EQ(empty.entries[0].storeName, u"Harbour Street"_s);
    EXPECT_EQ(empty.policy, WidgetTimeline::ReloadPolicy::after);
    EXPECT_EQ(empty.reloadAfter, at.addingSeconds(1800.0));

    cache.saveConfig(makeWidgetConfig(u"Cook"_s, u"Kitchen"_s, u"Lunch"_s));
    // The hand-over flag stays unset here, so these shifts are used only because the load fails.
    cache.saveShifts({makeWidgetShift(1, u"2026-12-17"_s, u"09:00"_s, 60)});
    const WidgetTimeline cached = await(makeService()->timeline(at));
    ASSERT_EQ(cached.entries.size(), 1u);
    ASSERT_EQ(cached.entries[0].shifts.size(), 1u);
    EXPECT_EQ(cached.entries[0].shifts[0].jobInfo, u"Cook \u00B7 Kitchen"_s);
    EXPECT_TRUE(cache.getShifts()); // a failure keeps what the cache holds
}

TEST_F(WidgetServiceTest, ExpiredTokenIsRenewedForThePostedShifts)
{
    h.signIn();
    // Read before the expiry, to prove later that the request carried another token.
    const QString first = *h.gateway->getString(KeychainKeys::authToken);
    h.expireAccessToken();
    h.server.clearRequests();

    const WidgetTimeline timeline = await(makeService()->timeline(Instant::now()));
    ASSERT_EQ(timeline.entries.size(), 25u);
    EXPECT_EQ(timeline.entries[0].state, MyScheduleShiftsEntry::State::shifts);
    // Exactly one renewal: several would mean that the loads of one timeline do not share it.
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
    const auto requests = h.server.requests();
    const auto posted = std::find_if(
        requests.begin(), requests.end(), [](const auto &r) { return r.path == u"/kv/rest/shifts/posted"_s; });
    ASSERT_NE(posted, requests.end());
    const QByteArray sent = posted->header("Authorization");
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_NE(sent, first.toUtf8());
    // The renewed session is kept for the app and the next request.
    EXPECT_EQ(h.gateway->getString(KeychainKeys::authToken), QString::fromUtf8(sent));
}

// Shifts cached for an earlier session must not outlast it, so the logged-out timeline comes with
// both parts of the cache removed.
TEST_F(WidgetServiceTest, WithoutSessionTheWidgetIsLoggedOutAndItsCacheEmptied)
{
    cache.saveConfig(makeWidgetConfig(u"Cook"_s, u"Kitchen"_s, u"Lunch"_s));
    cache.saveShifts({makeWidgetShift(1, u"2026-12-17"_s, u"09:00"_s, 60)});
    const Instant at = storeNineAM;
    const WidgetTimeline timeline = await(makeService()->timeline(at));
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_EQ(timeline.entries[0].state, MyScheduleShiftsEntry::State::notLoggedIn);
    EXPECT_TRUE(timeline.entries[0].storeName.isEmpty());
    EXPECT_EQ(timeline.reloadAfter, at.addingSeconds(3600.0));
    EXPECT_FALSE(cache.getConfig());
    EXPECT_FALSE(cache.getShifts());
}

// A refused renewal ends the session, unlike a network failure, which keeps the cache for later.
TEST_F(WidgetServiceTest, RefusedRenewalLogsTheWidgetOutAndEmptiesItsCache)
{
    h.signIn();
    // A normal load first, so that there is something in the cache to be emptied.
    const WidgetTimeline loaded = await(makeService()->timeline(Instant::now()));
    ASSERT_EQ(loaded.entries.size(), 25u);
    ASSERT_TRUE(cache.getShifts());

    // The refusal is tied to the refresh token now stored, so it has to be set up after signing in
    // and before the next load.
    h.refuseRenewals(*h.gateway->getString(KeychainKeys::refreshToken));
    h.expireAccessToken();
    const WidgetTimeline out = await(makeService()->timeline(Instant::now()));
    ASSERT_EQ(out.entries.size(), 1u);
    EXPECT_EQ(out.entries[0].state, MyScheduleShiftsEntry::State::notLoggedIn);
    // Counts both loads: the first needed no renewal, and the refused one is not repeated.
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
    EXPECT_FALSE(cache.getConfig());
    EXPECT_FALSE(cache.getShifts());
}

} // namespace
} // namespace kv
