/*
 * Runs MyScheduleService against a loopback server and checks both what it returns and which
 * requests it sent. The fixture signs a user in through the harness, while the answers that steer
 * the service (user, zone, permissions, work weeks) come from a WeekSession that a test can alter
 * at will. Tests replace single routes to provoke failures, and read the server's request log to
 * see ranges, skipped calls and cache hits. The last test does the same for ZantoOfferService,
 * which reads the harness's own session instead.
 */
#include "myscheduletestsupport.h"

#include "myschedule/myscheduleservice.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/zantoofferservice.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shifttradesourcedto.h"
#include "dto/schedule/shifttradetargetdto.h"
#include "dto/schedule/userjobdto.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** The fixed session with a work-week interval of its own: a Monday in the store's zone and a week on. */
class WeekSession : public FixedSession {
public:
    // Answer for the two-argument overload, which decides the range of fetchShifts; left empty it
    // stands for a store without a work week, and the service then sends nothing.
    std::optional<Interval> week;
    // Answer for the one-argument overload, used for the upcoming shifts. It stays empty unless a
    // test sets it.
    std::optional<Interval> upcoming;

    std::optional<Interval> workInterval(int) override { return upcoming; }
    std::optional<Interval> workInterval(int, int) override { return week; }
};

// Keeps the order of the list, so comparing with it checks the sequence of the shifts as well as
// which ones are there.
std::vector<std::int64_t> shiftIds(const std::vector<ShiftDTOPtr> &shifts)
{
    std::vector<std::int64_t> ids;
    for (const auto &shift : shifts)
        ids.push_back(shift->shiftID);
    return ids;
}

/**
 * The schedule service over the real layers and the loopback server as Ann (77) signed in; the rule
 * answers (user, zone, permissions, work weeks) come from a fixed session. The week lies in the
 * future, so that no open shift of it has started yet.
 */
class MyScheduleServiceTest : public testing::Test {
protected:
    // Routes and the online state are set up before the login, since the tests read through that
    // signed-in session. The purge at the end starts each test with an empty schedule cache.
    MyScheduleServiceTest()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTradeRoutes(harness.server);
        harness.setOnline(true);
        // An exception, because GoogleTest's fatal assertions cannot be used in a constructor;
        // without a signed-in user the protected routes would fail every test in a less obvious
        // way.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        auth->user = 77;
        auth->otherStores = std::vector<ClientItem>{ClientItem(kv::StoreId(4022), u"Lakeside"_s)};
        auth->clientPermissions = {static_cast<std::int64_t>(KV_PERM::offeredShifts)};
        auth->employeePermissions = {static_cast<std::int64_t>(KV_PERM::autoTradeRules)};
        auth->week = {wallClock(scheduleZone, 2030, 3, 11), wallClock(scheduleZone, 2030, 3, 18)};
        schedule->purgeAll();
        // The purge runs on the layer's work queue, so it is waited for here; otherwise it could
        // still be pending when the test's first read stores its answer.
        await(schedule->workQ().drained());
    }

    // Services made here share the fixture's session and cache layers, so a later change to `auth`
    // reaches a service that already exists, and a second service sees what the first one cached.
    [[nodiscard]] MyScheduleService makeService()
    {
        return MyScheduleService(auth, schedule, offers, autoTrades, trades);
    }

    // Matches the whole path, so requests to /shifts/posted/other-stores are not counted under
    // /shifts/posted. The log is never cleared, so counts grow over a test and the entries stand
    // in order of arrival.
    [[nodiscard]] QList<testserver::Request> requestsTo(const QString &path) const
    {
        QList<testserver::Request> out;
        for (const auto &request : harness.server.requests())
            if (request.path == path)
                out.append(request);
        return out;
    }

    // Takes the place of the GET route at this path and gives the same response to every request
    // until the route is registered again.
    void answer(const QString &path, testserver::Response response)
    {
        harness.server.addRoute(
            testserver::Method::Get, path, [response](const testserver::Request &) { return response; },
            testserver::TestServer::Access::Protected);
    }

    /** The routes of the areas the service reads, as they were before a test replaced one. */
    void restoreRoutes()
    {
        // The constructor does not register the client routes itself, but they are needed here
        // because a test replaces the employee-jobs route among them.
        testserver::registerClientRoutes(harness.server);
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTradeRoutes(harness.server);
    }

    /** How a call ended: "ok" or "status N" of the server's error. */
    template <class T> static QString outcomeOf(QCoro::Task<T> task)
    {
        try {
            (void)await(std::move(task));
            return u"ok"_s;
        } catch (const KVBasicError &error) {
            // An error that carries no HTTP status reads "status -1", so it cannot be mistaken for
            // the server's own answer.
            return u"status "_s + QString::number(error.statusCode().value_or(-1));
        } catch (...) {
            return u"other"_s;
        }
    }

    // Declared first because the initialisers of the layers below use its network and session, and
    // members are built in order of declaration and destroyed in reverse.
    SessionHarness harness;
    std::shared_ptr<WeekSession> auth = std::make_shared<WeekSession>();
    std::shared_ptr<MyScheduleCacheLayer> schedule
        = std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session);
    std::shared_ptr<OffersCacheLayer> offers = std::make_shared<OffersCacheLayer>(harness.network, harness.session);
    std::shared_ptr<AutoTradesCacheLayer> autoTrades
        = std::make_shared<AutoTradesCacheLayer>(harness.network, harness.session);
    std::shared_ptr<ShiftTradeService> trades = std::make_shared<ShiftTradeService>(harness.network, harness.session);
};

TEST_F(MyScheduleServiceTest, AWeekRangeLoadsItsFiveListsWithTheStoresDates)
{
    auto service = makeService();
    const ScheduleAllShiftsResult all = await(service.fetchShifts(RefreshPolicy::reload, 1, 1));
    EXPECT_EQ(shiftIds(all.employeeShifts), (std::vector<std::int64_t>{5001, 5005, 5008}));
    EXPECT_EQ(shiftIds(all.otherShifts), (std::vector<std::int64_t>{5004}));
    ASSERT_EQ(shiftIds(all.otherStoreShifts), (std::vector<std::int64_t>{6001}));
    EXPECT_TRUE(all.otherStoreShifts[0]->scheduledInOtherStore);
    EXPECT_FALSE(all.employeeShifts[0]->scheduledInOtherStore);
    EXPECT_EQ(shiftIds(all.possiblePickupsShifts), (std::vector<std::int64_t>{7001, 7002}));
    EXPECT_EQ(all.offers.size(), 2u);

    // Store midnights, not the device's or UTC's: the shift loads send date-times, the others days.
    const auto posted = requestsTo(u"/kv/rest/shifts/posted"_s);
    // One fetchShifts asks this route twice, which the index and count checks of the other tests
    // build on.
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[0].queryValue(u"start"), u"2030-03-11T00:00:00"_s);
    EXPECT_EQ(posted[0].queryValue(u"end"), u"2030-03-18T00:00:00"_s);
    const auto pickups = requestsTo(u"/kv/rest/shifts/possible-pickups"_s);
    ASSERT_EQ(pickups.size(), 1);
    EXPECT_EQ(pickups[0].queryValue(u"start"), u"2030-03-11"_s);
    EXPECT_EQ(pickups[0].queryValue(u"end"), u"2030-03-18"_s);
}

TEST_F(MyScheduleServiceTest, TheStoresZoneIsReadAtEachCall)
{
    // 18:00 in Los Angeles is already the next morning in Tokyo.
    auth->week = {wallClock(scheduleZone, 2030, 3, 11, 18), wallClock(scheduleZone, 2030, 3, 18, 18)};
    auto service = makeService();
    (void)await(service.fetchShifts(RefreshPolicy::reload, 1, 1));
    // The interval itself stays the same instant: 18:00 on March 11 in Los Angeles is 10:00 on
    // March 12 in Tokyo, so the range now starts at the midnight of the 12th and ends on the 19th
    // instead of the 18th.
    auth->zone = u"Asia/Tokyo"_s; // a store switch after the service was made
    (void)await(service.fetchShifts(RefreshPolicy::reload, 1, 1));
    const auto posted = requestsTo(u"/kv/rest/shifts/posted"_s);
    ASSERT_EQ(posted.size(), 4);
    EXPECT_EQ(posted[0].queryValue(u"start"), u"2030-03-11T00:00:00"_s);
    // Entries 0 and 1 belong to the first fetch, so entry 2 is the first request made under the
    // new zone.
    EXPECT_EQ(posted[2].queryValue(u"start"), u"2030-03-12T00:00:00"_s);
    const auto pickups = requestsTo(u"/kv/rest/shifts/possible-pickups"_s);
    ASSERT_EQ(pickups.size(), 2);
    EXPECT_EQ(pickups[0].queryValue(u"end"), u"2030-03-18"_s);
    EXPECT_EQ(pickups[1].queryValue(u"end"), u"2030-03-19"_s);
    EXPECT_EQ(service.timeZone(), u"Asia/Tokyo"_s);
}

TEST_F(MyScheduleServiceTest, ShortCutsAskTheServerNothing)
{
    auth->otherStores.reset();
    auth->clientPermissions.clear();
    auth->employeePermissions.clear();
    auto service = makeService();
    const auto all = await(service.fetchShifts(RefreshPolicy::reload, 1, 1));
    EXPECT_TRUE(all.otherStoreShifts.empty());
    EXPECT_TRUE(all.offers.empty());
    EXPECT_TRUE(await(service.fetchAutoTrades()).empty());
    EXPECT_TRUE(requestsTo(u"/kv/rest/shifts/posted/other-stores"_s).isEmpty());
    EXPECT_TRUE(requestsTo(u"/kv/rest/offers"_s).isEmpty());
    EXPECT_TRUE(requestsTo(u"/kv/rest/auto-trade"_s).isEmpty());

    auth->week.reset();
    // The fetches above have already filled the log, so the check compares its length before and
    // after instead of expecting it to be empty.
    const qsizetype before = harness.server.requests().size();
    const auto none = await(service.fetchShifts(RefreshPolicy::reload, 1, 1));
    EXPECT_TRUE(none.employeeShifts.empty() && none.otherShifts.empty() && none.possiblePickupsShifts.empty());
    EXPECT_TRUE(await(service.fetchAndFilterShifts(RefreshPolicy::reload, 1, 1)).empty());
    EXPECT_TRUE(await(service.fetchScheduleStatuses(RefreshPolicy::reload, 1, 2)).empty());
    EXPECT_EQ(harness.server.requests().size(), before) << "no work week, no request";
}

// Which failing route fails which read: the shift loads are the schedule, offers only decorate it.
TEST_F(MyScheduleServiceTest, AFailingLoadFailsTheReadsThatNeedIt)
{
    struct Case {
        QString path;
        QString range; ///< the five lists of the week
        QString filtered; ///< the composed schedule list
    };
    const Case cases[] = {
        {u"/kv/rest/shifts/posted"_s, u"status 503"_s, u"status 503"_s},
        {u"/kv/rest/shifts/posted/other-stores"_s, u"status 503"_s, u"status 503"_s},
        {u"/kv/rest/shifts/possible-pickups"_s, u"status 503"_s, u"status 503"_s},
        {u"/kv/rest/offers"_s, u"ok"_s, u"ok"_s},
        // Without jobs or trades the open shifts cannot be told apart: an error, not an empty week.
        {u"/kv/rest/client/employee-jobs"_s, u"ok"_s, u"status 503"_s},
        {u"/kv/rest/trades/sources"_s, u"ok"_s, u"status 503"_s},
        {u"/kv/rest/trades/targets"_s, u"ok"_s, u"status 503"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Both reads below use the reload policy, so an answer cached in an earlier round cannot
        // hide the failing route.
        answer(c.path, testserver::Response::error(503, u"E503"_s, u"Busy"_s));
        auto service = makeService();
        EXPECT_EQ(outcomeOf(service.fetchShifts(RefreshPolicy::reload, 1, 1)), c.range);
        EXPECT_EQ(outcomeOf(service.fetchAndFilterShifts(RefreshPolicy::reload, 1, 1)), c.filtered);
        // Undone before the next row, or failures would pile up: with /shifts/posted still at 503,
        // the employee-jobs row could not give "ok" for the range.
        restoreRoutes();
    }
}

TEST_F(MyScheduleServiceTest, TheScheduleListIsOwnThenValidOfferedThenPickupsThenPending)
{
    auto service = makeService();
    // Expected below: Ann's own 5001, 5005 and 5008, the other store's 6001, the possible pickups
    // 7001 and 7002, and last the pending 5004.
    const auto list = await(service.fetchAndFilterShifts(RefreshPolicy::reload, 1, 1));
    // 5004 is the store's open shift Ann asked to pick up; nothing of the house list is offered to her.
    EXPECT_EQ(shiftIds(list), (std::vector<std::int64_t>{5001, 5005, 5008, 6001, 7001, 7002, 5004}));

    // An open shift offered to her comes right after her own ones, unless it clashes with them.
    auto own = scheduleShift(1, u"2030-03-12"_s, u"09:00"_s, 240);
    // The own shift runs from 09:00 to 13:00 and this one from 10:00 to 12:00 on the same day, so
    // it overlaps. Shift 3 differs from it only in its id and in falling a day later, and both
    // have an offer, so the clash alone decides which one is dropped.
    auto clash = scheduleShift(2, u"2030-03-12"_s, u"10:00"_s, 120, true, true, 7);
    auto free = scheduleShift(3, u"2030-03-13"_s, u"10:00"_s, 120, true, true, 7);
    std::vector<OfferModelDTO> offered(2);
    offered[0].shiftId = 2;
    offered[1].shiftId = 3;
    // Composes the list from the arguments alone, which allows a clash to be tested that the
    // server's data does not hold.
    const auto composed = service.filteredShifts({own}, {clash, free}, {}, {}, offered, {7}, {});
    EXPECT_EQ(shiftIds(composed), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(MyScheduleServiceTest, UpcomingShiftsStartAtTodaysStoreMidnight)
{
    // Starts years in the past on purpose: if the interval's start were passed on, the request
    // would ask from 2020-01-06 and not from today.
    auth->upcoming = std::pair(wallClock(scheduleZone, 2020, 1, 6), wallClock(scheduleZone, 2030, 3, 18));
    auto service = makeService();
    const auto shifts = await(service.fetchAllEmployeeShifts(RefreshPolicy::reload, 3));
    ASSERT_FALSE(shifts.empty());
    EXPECT_TRUE(shifts.back()->scheduledInOtherStore) << "other-store shifts come last";
    // Today is taken in the store's zone, as the device running the test may already be on another
    // date.
    const QString today = dateClientTz(scheduleZone).string(todayAtClient(scheduleZone));
    const auto posted = requestsTo(u"/kv/rest/shifts/posted"_s);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].queryValue(u"start"), today + u"T00:00:00"_s) << "not the interval's start";
}

TEST_F(MyScheduleServiceTest, TheSmallReadsAnswerNothingOnFailure)
{
    auto service = makeService();
    // The reads first succeed on the normal routes, which shows that the empty answers further
    // down come from the failing routes.
    const auto jobs = await(service.fetchJobIds(RefreshPolicy::reload));
    ASSERT_TRUE(jobs.has_value());
    EXPECT_EQ(*jobs, (std::vector<std::int64_t>{7, 8}));
    EXPECT_NE(await(service.fetchScheduleConfig(RefreshPolicy::reload)), nullptr);
    EXPECT_FALSE(await(service.fetchScheduleStatuses(RefreshPolicy::reload, 1, 1)).empty());

    for (const char *path : {"/kv/rest/client/employee-jobs", "/kv/rest/client/schedule-config",
             "/kv/rest/scheduling/week-schedules-status", "/kv/rest/auto-trade"})
        answer(QString::fromLatin1(path), testserver::Response::error(500, u"E500"_s, u"Down"_s));
    // The difference matters to the composed list, which fails when the jobs cannot be loaded; an
    // empty list would pass for an employee without jobs.
    EXPECT_FALSE(await(service.fetchJobIds(RefreshPolicy::reload)).has_value()) << "absent, not empty";
    EXPECT_EQ(await(service.fetchScheduleConfig(RefreshPolicy::reload)), nullptr);
    EXPECT_TRUE(await(service.fetchScheduleStatuses(RefreshPolicy::reload, 1, 1)).empty());
    EXPECT_TRUE(await(service.fetchAutoTrades()).empty());
}

// A purge (sign-out, store switch) leaves no cached schedule behind: the next read that allows the
// cache still goes to the server.
TEST_F(MyScheduleServiceTest, APurgeSendsTheNextCachedReadsToTheServer)
{
    auto service = makeService();
    // Cache work runs on each layer's queue, so a read that should find a stored answer, or a
    // purged cache, has to wait until all three queues are done.
    const auto drained = [this] {
        await(schedule->workQ().drained());
        await(offers->workQ().drained());
        await(autoTrades->workQ().drained());
    };
    const auto asked = [this] {
        return std::pair(requestsTo(u"/kv/rest/shifts/posted"_s).size(), requestsTo(u"/kv/rest/offers/all"_s).size());
    };
    (void)await(service.fetchShifts(RefreshPolicy::useCache, 1, 1));
    drained();
    const auto first = asked();
    // Two requests for posted shifts and one for offers make up a full load. The cached read must
    // leave the pair at (2, 1), and the read after the purge must double it to (4, 2).
    ASSERT_EQ(first, std::pair(qsizetype(2), qsizetype(1)));
    (void)await(service.fetchShifts(RefreshPolicy::useCache, 1, 1));
    ASSERT_EQ(asked(), first) << "the second read is the cache's";

    service.purgeAll();
    drained();
    (void)await(service.fetchShifts(RefreshPolicy::useCache, 1, 1));
    EXPECT_EQ(asked(), std::pair(qsizetype(4), qsizetype(2))) << "no cache file outlived the purge";
}

TEST_F(MyScheduleServiceTest, PayCardOfferIsNotAskedForAStoreWithEarnedWageAccessOff)
{
    // Registered although no request is expected, so that the empty result below cannot come from
    // a route that does not exist.
    testserver::registerEwaRoutes(harness.server);
    auto ewa = std::make_shared<EWACacheLayer>(harness.network, harness.session);
    ZantoOfferService service(harness.session, ewa);
    // The test store's settings leave earned-wage access off.
    const auto info = harness.session->clientInfo();
    // Guards the precondition: were the setting on, or the client info not loaded, the checks
    // below would say nothing about the switched-off case.
    ASSERT_TRUE(info && info->settings && !info->settings->isEwaEnabled());
    EXPECT_FALSE(await(service.fetchZantoBannerInfo(RefreshPolicy::reload)).has_value());
    EXPECT_TRUE(requestsTo(u"/kv/rest/ewa/banner-info"_s).isEmpty());
    EXPECT_EQ(service.calendar().timeZone().identifier(), harness.session->clientTimeZoneName());
}

} // namespace
} // namespace kv::test
