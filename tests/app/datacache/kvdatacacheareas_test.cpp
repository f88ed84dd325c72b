/*
 * The tests drive a KVDataCache against a local test server and check what it holds, what it sent
 * and which alerts it showed. A DataCacheHarness owns the cache, the server, the notification
 * centre and the clock, and a test signs in first, because the routes registered here are
 * protected. Where a test needs a certain answer it registers the route again, and the newer
 * answer takes the place of the earlier one for later calls. It then awaits the cache's task and
 * compares the result, the held data, the request counts and the shown alerts. State builds up
 * inside one test, so the order of its steps matters. One test near the end needs no harness, as
 * it only checks how an error text is cut from a message.
 */
#include "datacacheharness.h"

#include "foundation/kvdatetime.h"
#include "models/approvalslist.h"
#include "models/autopickupparser.h"
#include "models/preloadparser.h"
#include "models/profilepreferencesparser.h"
#include "models/reportschartparser.h"
#include "models/availableshiftsparser.h"
#include "services/kvautorequestservice.h"
#include "services/kvwebserviceclient.h"
#include "models/schedule.h"
#include "services/kvrequestservice.h"
#include "testserver/routes/olderroad.h"
#include "support/testenv.h"
#include "support/xmlreadthreads.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QThread>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;

const QString punchEditsPath = u"/kv/rest/new/userpunch/punchedits"_s;
// Shared by the approvals fixture, which answers it, and by the time-off test, which counts the
// requests sent to it to tell a skipped load from a real one.
const QString approvalsPath = u"/kv/rest/new/approval/requestsForApproval/"_s;

// Sets the JSON answer of a GET route. The handler runs later, when a request arrives, so it holds
// its own copies of the body and the status. Calling this again for the same path changes the
// answer, as the approvals tests do to turn a good list into a 500.
void answerWith(DataCacheHarness &h, const QString &path, const QByteArray &json, int status = 200)
{
    h.server.addRoute(
        testserver::Method::Get, path,
        [json, status](const testserver::Request &) { return testserver::Response::rawJson(json, status); },
        testserver::TestServer::Access::Protected);
}

// Reduces the held punch edits to the ids of their pending parts, in the order held, so that one
// comparison checks both content and order. An entry without a pending edit gives -1 and keeps its
// place. No list and an empty list look the same here, so tests that care ask punchEdits()
// directly.
std::vector<std::int64_t> pendingIds(const KVDataCache &cache)
{
    std::vector<std::int64_t> ids;
    // value_or returns a vector of its own, which the loop keeps alive to its end even if the
    // optional it came from was a temporary.
    for (const auto &entry : cache.punchEdits().value_or(std::vector<older::UserPunchEditsDTO>{}))
        ids.push_back(entry.pendingPunchEdit ? entry.pendingPunchEdit->punchEditId : -1);
    return ids;
}

class KVDataCachePunchEditsTest : public testing::Test {
protected:
    DataCacheHarness h;
};

TEST_F(KVDataCachePunchEditsTest, HeldInTheOrderTheEditsWereMadeAndNoContentIsNoList)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // Made at 10:05 and 09:55 (current edits) and 10:00 (only a pending edit).
    answerWith(h, punchEditsPath, R"([
        {"current": {"id": 1, "createTime": "2025-03-07T10:05"}, "pending": {"id": 11}},
        {"current": {"id": 2, "createTime": "2025-03-07T09:55"}, "pending": {"id": 12, "createTime": "2025-03-07T11:00"}},
        {"pending": {"id": 13, "createTime": "2025-03-07T10:00"}}])");
    ASSERT_EQ(await(cache.loadPunchEdits()).response, Response::loaded);
    // The time of the current edit decides, and the pending one's time counts only when there is
    // no current edit: 12 at 09:55, 13 at 10:00, 11 at 10:05. Were the 11:00 of pending edit 12
    // used, it would not come first.
    EXPECT_EQ(pendingIds(cache), (std::vector<std::int64_t>{12, 13, 11}));
    EXPECT_EQ(cache.punchEditsCount(), 3u);

    h.server.addRoute(
        testserver::Method::Get, punchEditsPath,
        [](const testserver::Request &) { return testserver::Response::empty(204); },
        testserver::TestServer::Access::Protected);
    const KVDataCacheLoadResult none = await(cache.loadPunchEdits());
    EXPECT_EQ(none.response, Response::loaded) << "no punch edits is no failure";
    // The 204 takes away the list of three held until now. The optional itself must be empty,
    // which pendingIds could not tell from a list without entries.
    EXPECT_FALSE(cache.punchEdits());
    EXPECT_EQ(cache.punchEditsCount(), 0u);
    EXPECT_TRUE(cache.lastRefresh(DataCacheKey::punchEdits));
}

TEST_F(KVDataCachePunchEditsTest, AnAnsweredEditLeavesTheListAndTheGateLoadsEvenOffline)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // This changes only what the cache is told about the network. The test server goes on
    // answering, which is why the load below can succeed.
    h.reachable = false;
    ASSERT_EQ(await(cache.loadPunchEditsWithRefresh(Policy::ifExpired)).response, Response::loaded)
        << "a never-loaded list loads even offline";
    ASSERT_EQ(cache.punchEditsCount(), 3u);
    const auto before = pendingIds(cache);
    // The id is above 2147483647, the largest signed 32-bit value, so it is found only if ids stay
    // 64 bits wide from the JSON to the list.
    ASSERT_NE(std::find(before.begin(), before.end(), 3000000001), before.end());

    EXPECT_TRUE(await(cache.updatePunchEdit(3000000001, 1)));
    const auto after = pendingIds(cache);
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(std::find(after.begin(), after.end(), 3000000001), after.end());
    // List and count part here: the list has dropped to 2 entries while the count still says 3.
    // The next load brings them together again, even though that load fails, and the last check of
    // this test then reads 2.
    EXPECT_EQ(cache.punchEditsCount(), 3u) << "the count follows the loads";

    EXPECT_FALSE(await(cache.updatePunchEdit(42, 1))) << "the server refuses an edit it does not know";
    EXPECT_EQ(pendingIds(cache), after) << "a refused answer changes nothing";

    // A failed load keeps the list, and the count follows the list held.
    h.server.addRoute(
        testserver::Method::Get, punchEditsPath,
        [](const testserver::Request &) { return testserver::Response::html("<html>maintenance</html>"); },
        testserver::TestServer::Access::Protected);
    // An HTML page cannot be read as a list of edits. Unlike the 204 in the test above, which
    // empties the list, this answer is a failure and leaves the two remaining edits in place.
    EXPECT_EQ(await(cache.loadPunchEdits()).response, Response::failed);
    EXPECT_EQ(pendingIds(cache), after);
    EXPECT_EQ(cache.punchEditsCount(), 2u);
}

/** A release of trade 77 picked up by employees 23 and 24, a second trade 77 picked up by 23, a swap 78. */
QByteArray requestsForApproval()
{
    // Employee ids are text here while trade ids are numbers, matching the calls below, which pass
    // 77 as a number and "23" as a string.
    const QJsonObject pickup23{{u"employeeId"_s, u"23"_s}};
    const QJsonObject pickup24{{u"employeeId"_s, u"24"_s}};
    const QJsonArray trades{
        QJsonObject{{u"type"_s, u"release"_s}, {u"tradeId"_s, 77}, {u"pickups"_s, QJsonArray{pickup23, pickup24}}},
        QJsonObject{{u"type"_s, u"release"_s}, {u"tradeId"_s, 77}, {u"pickups"_s, QJsonArray{pickup23}}},
        QJsonObject{{u"type"_s, u"swap"_s}, {u"tradeId"_s, 78}},
    };
    // Time off is an object keyed by the request set's id, not an array, so a decided set leaves
    // by its key. The time-off test therefore compares keys() after approving 501.
    const QJsonObject timeOff{{u"501"_s, QJsonArray{QJsonObject{{u"requestSetId"_s, 501}}}},
        {u"502"_s, QJsonArray{QJsonObject{{u"requestSetId"_s, 502}}}}};
    const QJsonArray images{QJsonObject{{u"imagePrefId"_s, 5}}, QJsonObject{{u"imagePrefId"_s, 6}}};
    const QJsonArray availability{QJsonObject{{u"requestId"_s, 7301}}, QJsonObject{{u"requestId"_s, 7302}}};
    return QJsonDocument(QJsonObject{{u"trades"_s, trades}, {u"timeOff"_s, timeOff}, {u"imageApprovals"_s, images},
                             {u"availabilityRequests"_s, availability}})
        .toJson();
}

// Starts each test with the list of requestsForApproval() already loaded: three trades, two
// time-off sets, two photos and two availability changes. The counts expected in the tests below
// all start from these.
class KVDataCacheApprovalsTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
    // loaded list without checking for it again.
    void SetUp() override
    {
        h.signIn();
        answerWith(h, approvalsPath, requestsForApproval());
        ASSERT_EQ(await(h.cache->approvalLoadData()).response, Response::loaded);
    }
    // Returns a copy of the list as it is at this moment, so a test has to call it again after
    // each decision to see the change. value() throws if no list is held, which fails the test
    // instead of reading nothing.
    [[nodiscard]] older::ApprovalRequestsDTO held() const { return h.cache->approvalRequests().value(); }

    DataCacheHarness h;
};

TEST_F(KVDataCacheApprovalsTest, ADeniedPickupIsMarkedAndADecidedTradeLeaves)
{
    KVDataCache &cache = *h.cache;
    ASSERT_TRUE(await(cache.approvalDenyPickup(77, u"23"_s, u"Too many hours"_s)));
    auto requests = held();
    ASSERT_EQ(requests.trades.size(), 3u) << "a denied pick-up leaves its trade";
    const QString today = kvDateString(KVDateTime::today());
    // Trade id 77 occurs twice in the list and employee 23 picked up both, so one denial has to
    // mark the first pick-up of entry 0 and of entry 1.
    for (const int index : {0, 1}) {
        const older::Pickup &denied = requests.trades[std::size_t(index)].pickupTargets[0];
        EXPECT_EQ(denied.status, u"denied"_s) << index;
        EXPECT_EQ(denied.decisionDate, today) << index;
    }
    EXPECT_EQ(requests.trades[0].pickupTargets[1].status, u"none"_s) << "another employee's pick-up stays pending";

    // Approving decides the whole trade, so it leaves the list, whereas the denial above only
    // marked a pick-up. Of 77, 77 and 78 the first goes, and entry 0 is then the second trade 77.
    ASSERT_TRUE(await(cache.approvalApprovePickup(77, u"24"_s, {})));
    requests = held();
    ASSERT_EQ(requests.trades.size(), 2u) << "only the first trade of the id leaves";
    EXPECT_EQ(requests.trades[0].tradeId, 77);

    // The server no longer knows trade 78: its text is shown and the list stays.
    EXPECT_FALSE(await(cache.approvalDenySwap(78, u"23"_s, {})));
    EXPECT_EQ(held().trades.size(), 2u);
    // One alert in all: the denial and the approval that the server took have shown nothing, so
    // this one belongs to the refused swap.
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    EXPECT_EQ(h.shownAlerts[0].first, u"Error"_s);
    EXPECT_EQ(h.shownAlerts[0].second, u"The trade no longer exists."_s);
}

TEST_F(KVDataCacheApprovalsTest, TimeOffPhotosAndAvailabilityLeaveOnceDecided)
{
    KVDataCache &cache = *h.cache;
    EXPECT_TRUE(await(cache.approvalApproveTimeOff(23, 501, u"Enjoy"_s)));
    EXPECT_FALSE(await(cache.approvalDenyTimeOff(23, 999, {}))) << "a set the server does not know";
    // 501 was approved and has left. The refused call for 999 took nothing away, which leaves 502
    // alone.
    EXPECT_EQ(held().timeOff.keys(), QStringList{u"502"_s});

    EXPECT_TRUE(await(cache.approvalDenyImage(6)));
    ASSERT_EQ(held().imageApprovals.size(), 1u);
    EXPECT_EQ(held().imageApprovals[0].find(u"imagePrefId"_s)->toInteger(), 5);

    // Only the request id is filled in. That is enough for the cache to make the call and to find
    // the entry in its list.
    older::AvailabilityApprovalDTO change;
    change.requestId = 7302;
    EXPECT_FALSE(await(cache.approvalDenyAvailability(change, {}))) << "a 404 is a refusal, not a success";
    change.requestId = 7301;
    EXPECT_TRUE(await(cache.approvalApproveAvailability(change, u"ok"_s)));
    // The refused 7302 is still there and the approved 7301 is gone, so a refusal and a success in
    // a row leave exactly the right one.
    ASSERT_EQ(held().availabilityApprovals.size(), 1u);
    EXPECT_EQ(held().availabilityApprovals[0].requestId, 7302);
}

TEST_F(KVDataCacheApprovalsTest, ARejectedSessionRepeatsTheDecisionAndAnErrorPageIsNoList)
{
    KVDataCache &cache = *h.cache;
    // The fixture has already sent requests. They are cleared so that the count below covers only
    // the decision and its repeat.
    h.server.clearRequests();
    h.expireAccessToken();
    // The expired token makes the server turn down the first call, and the cache sends it again by
    // itself. The list still loses one trade only, from 3 to 2, although two calls went out. The
    // trades 77 are releases in the held list, so a swap decision does not look at the type.
    EXPECT_TRUE(await(cache.approvalApproveSwap(77, u"23"_s, {})));
    EXPECT_EQ(h.countAt(u"/kv/rest/trade/approveWithReason/77/23/1.1.2009/"_s), 2) << "the refused call and its repeat";
    EXPECT_EQ(held().trades.size(), 2u);
    EXPECT_TRUE(h.shownAlerts.empty());

    // A 500 with a body is not the list: the held one stays and the load fails.
    answerWith(h, approvalsPath, R"({"trades": [], "imageApprovals": []})", 500);
    const KVDataCacheLoadResult failed = await(cache.approvalLoadData());
    EXPECT_EQ(failed.response, Response::failed);
    EXPECT_TRUE(failed.error);
    // The body of the 500 would read as a valid list without trades. Two trades still held show
    // that the status is checked before the body is taken.
    EXPECT_EQ(held().trades.size(), 2u);
}

class KVDataCacheScheduleTest : public testing::Test {
protected:
    DataCacheHarness h;
};

TEST_F(KVDataCacheScheduleTest, EachLoadedScheduleIsAnnouncedOnceAndItsErrorIsTheAutoRequestsToo)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // Keeps a copy of each notification, so that its sender and its contents can be compared once
    // the load has finished.
    std::vector<Notification> announced;
    h.center.observe(u"updateSchedule"_s, &h.center, [&](const Notification &n) { announced.push_back(n); });

    ASSERT_EQ(await(cache.shiftEmpLoadDataWithRefresh(Policy::always)).response, Response::loaded);
    // The schedule runs from the device's today, as the older screens count it.
    const QDate today = kv::test::testToday(kv::test::testDeviceZone());
    // The year is added before the day, and around a leap day that order shows: 28 February 2024
    // gives 28 February 2025 and then 1 March 2025, while the day first would give 29 February
    // 2024 and then 28 February 2025.
    const QString range = u"/kv/rest/shift/emp4/%1/%2/"_s.arg(
        KVRequestService::pathDate(today), KVRequestService::pathDate(today.addYears(1).addDays(1)));
    EXPECT_EQ(h.countAt(range), 1) << "today to a year and a day later";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].object, h.cache.get());
    // Compares the pointers, not the contents: observers get the very schedule object that the
    // cache holds.
    EXPECT_EQ(announced[0].userInfo.value(u"schedule"_s).value<std::shared_ptr<const older::Schedule>>(),
        cache.shiftEmpParser());

    // The placeholders match any range of dates, so this refusal also answers the one-day load
    // below, whose path differs from the one counted above.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [](const testserver::Request &) { return testserver::xmlEnvelope(false, u"No schedule"_s); },
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(cache.shiftEmpLoadData(today, today)).response, Response::failed);
    EXPECT_EQ(announced.size(), 1u) << "a failure announces nothing";
    // The failed load was for the schedule, yet its error can be read under the auto requests'
    // key, so a reader of that key sees failures of either.
    EXPECT_TRUE(cache.lastRefreshError(DataCacheKey::autoRequests));
    EXPECT_TRUE(h.shownAlerts.empty()) << "the schedule's refusal is not shown";
}

// The schedule's broadcast messages are dated by their latest time (one without a time counts for none), and
// the schedule asks to be reloaded once it is older than five minutes.
TEST_F(KVDataCacheScheduleTest, TheLatestMessageTimeAndTheTimeForARefresh)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    EXPECT_TRUE(cache.shiftEmpIsTimeForRefresh()) << "never loaded";
    EXPECT_FALSE(cache.latestDateForCurrentSystemMessages());
    // The message times are milliseconds since 1970. The latest stands third of four, so taking
    // simply the first or the last message would give a wrong date, and the message without a time
    // must not disturb the comparison.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::xml(R"(<?xml version="1.0" encoding="UTF-8"?>
<envelope><success>true</success>
  <message time="1720000000000" type="info" title="First">a</message>
  <message type="info" title="Timeless">b</message>
  <message time="1720300000000" type="info" title="Latest">c</message>
  <message time="1720200000000" type="info" title="Between">d</message>
</envelope>)");
        },
        testserver::TestServer::Access::Protected);
    const QDate day(2025, 3, 7);
    ASSERT_EQ(await(cache.shiftEmpLoadData(day, day)).response, Response::loaded);
    ASSERT_TRUE(cache.latestDateForCurrentSystemMessages());
    EXPECT_EQ(cache.latestDateForCurrentSystemMessages()->toUDate(), 1720300000000.0);
    EXPECT_FALSE(cache.shiftEmpIsTimeForRefresh());
    // Moves the harness clock, in seconds, so no real waiting is needed. The limit itself still
    // counts as fresh: 300 seconds after the load gives false and 301 gives true.
    h.advance(300);
    EXPECT_FALSE(cache.shiftEmpIsTimeForRefresh()) << "exactly five minutes is still fresh";
    h.advance(1);
    EXPECT_TRUE(cache.shiftEmpIsTimeForRefresh());
}

TEST_F(KVDataCacheScheduleTest, OnlyTheLastDayIsHeldAndTheNonWorkingSortByName)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    const QDate dayA(2025, 3, 7);
    const QDate dayB(2025, 3, 8);
    ASSERT_EQ(await(cache.shiftRosterLoadData(dayA)).response, Response::loaded);
    EXPECT_TRUE(cache.shiftRosterParserForDate(dayA));
    // The roster of day A was loaded a moment ago, but its freshness does not count for another
    // day, so even the policy ifExpired loads here. The new day then takes the place of the old
    // one.
    ASSERT_EQ(await(cache.shiftRosterLoadDataWithRefresh(Policy::ifExpired, dayB)).response, Response::loaded);
    EXPECT_FALSE(cache.shiftRosterParserForDate(dayA)) << "day A left when day B came";
    EXPECT_TRUE(cache.shiftRosterParserForDate(dayB));
    h.server.clearRequests();
    ASSERT_EQ(await(cache.shiftRosterLoadData(std::nullopt)).response, Response::loaded);
    // No day is the device's today.
    const QDate today = kv::test::testToday(kv::test::testDeviceZone());
    EXPECT_EQ(h.countAt(u"/kv/rest/shift/roster/%1/"_s.arg(KVRequestService::pathDate(today))), 1) << "no day is today";
    EXPECT_TRUE(cache.shiftRosterParserForDate(today));

    // The contacts have to be loaded before the shifts, because the answer below carries only
    // employee ids and the cache needs the contacts' names to sort them.
    ASSERT_EQ(await(cache.contactsLoadData()).response, Response::loaded);
    // The ids arrive as 19, 99, 18, which is neither the order by name nor by number, so the
    // sorted result below cannot come from leaving them as they were.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/scheduleWorkingNotWorking/{date}/{part}"_s,
        [](const testserver::Request &) {
            return testserver::Response::xml(R"(<?xml version="1.0" encoding="UTF-8"?>
<envelope><success>true</success><nonworking><employee id="19"/><employee id="99"/><employee id="18"/></nonworking></envelope>)");
        },
        testserver::TestServer::Access::Protected);
    h.reachable = false;
    ASSERT_EQ(await(cache.shiftScheduleWorkingNotWorkingLoadDataWithRefresh(Policy::ifExpired, dayA, u"3"_s)).response,
        Response::loaded)
        << "this gate does not ask about the network";
    const auto parser = cache.shiftsParserFromCacheFor(dayA, u"3"_s);
    ASSERT_TRUE(parser);
    // Ann Berg, Bo Park, then the employee without a contact.
    EXPECT_EQ(parser->nonWorkingEmployees, (QStringList{u"18"_s, u"19"_s, u"99"_s}));
    // The held answer belongs to one date and one part together. It was loaded for part 3, so
    // asking for another part of the same day finds nothing.
    EXPECT_FALSE(cache.shiftsParserFromCacheFor(dayA, u"11"_s));
}

/** One trade write, for a shift the server knows (1234) or not (99). */
struct TradeWriteCase {
    // Becomes the last part of the test's name through the generator at the end of the
    // instantiation, so it has to be unique and made of letters, digits or underscores, as
    // GoogleTest requires.
    const char *name;
    // Takes the shift as an argument so that one case serves both the accepted and the refused
    // run. The day is fixed inside each case and must be the same 7 March 2025 that the test body
    // puts in the expected path.
    std::function<QCoro::Task<bool>(KVDataCache &, std::int64_t shiftId)> write;
    // %1 stands for the day and %2 for the shift id. Other parts of the path, such as the 5678 and
    // the 1 of a swap, are written out and must match the arguments in the case's call.
    QString path;
};

// Runs the same two steps for each trade write: one that the server takes and one that it refuses.
// A new kind of write needs only a new case, not a new test.
class KVDataCacheTradeWrites : public testing::TestWithParam<TradeWriteCase> {
protected:
    DataCacheHarness h;
};

TEST_P(KVDataCacheTradeWrites, ATakenWriteChangesNothingHeldARefusalShowsTheServersText)
{
    const TradeWriteCase &c = GetParam();
    h.signIn();
    KVDataCache &cache = *h.cache;
    const QDate day(2025, 3, 7);
    // Loads the swappable shifts first, so that something is held which a write could wrongly
    // drop, replace or mark as reloaded.
    ASSERT_EQ(await(cache.tradeLoadAvailableSwaps(1234, day)).response, Response::loaded);
    const auto swaps = cache.availableSwapsParser();
    const auto swapsLoadedAt = cache.lastRefresh(DataCacheKey::swappableShifts);

    EXPECT_TRUE(await(c.write(cache, 1234)));
    // For acceptSwap the path becomes the case's prefix, the day, 1234 and then 77. A count of 1
    // also rules out that the write was sent twice.
    EXPECT_EQ(h.countAt(c.path.arg(KVRequestService::pathDate(day), u"1234"_s)), 1);
    // The pointers are compared, so even an equal list loaded anew would fail here.
    EXPECT_EQ(cache.availableSwapsParser(), swaps) << "the screens reload for themselves";
    EXPECT_EQ(cache.lastRefresh(DataCacheKey::swappableShifts), swapsLoadedAt);
    EXPECT_TRUE(h.shownAlerts.empty());

    EXPECT_FALSE(await(c.write(cache, 99)));
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    EXPECT_EQ(h.shownAlerts[0], std::make_pair(u"Error"_s, u"This shift is no longer available."_s));
}

// The lambdas are no coroutines themselves: they just hand back the task of the cache, so nothing
// of the lambda has to outlive the call.
INSTANTIATE_TEST_SUITE_P(All, KVDataCacheTradeWrites,
    testing::Values(
        TradeWriteCase{"cancelRelease",
            [](KVDataCache &c, std::int64_t shift) { return c.tradeCancelReleaseShift(shift, QDate(2025, 3, 7)); },
            u"/kv/rest/trade/cancelRelease/%1/%2/"_s},
        TradeWriteCase{"pickup",
            [](KVDataCache &c, std::int64_t shift) {
                return c.tradePickupShift(shift, u"I can cover"_s, QDate(2025, 3, 7));
            },
            u"/kv/rest/trade/pickupShiftWithReason/%1/%2/"_s},
        TradeWriteCase{"cancelPickup",
            [](KVDataCache &c, std::int64_t shift) { return c.tradeCancelPickupShift(shift, QDate(2025, 3, 7)); },
            u"/kv/rest/trade/cancelPickup/%1/%2/"_s},
        TradeWriteCase{"releaseToAnyone",
            [](KVDataCache &c, std::int64_t shift) {
                return c.tradeReleaseShift(shift, {}, 2, QDate(2025, 3, 7), std::nullopt);
            },
            u"/kv/rest/trade/releaseShiftWithReason/%1/%2/2/"_s},
        TradeWriteCase{"releaseToACoworker",
            [](KVDataCache &c, std::int64_t shift) {
                // The reason and the coworker differ from the case above, yet the expected path is
                // the same. Neither of them is part of the path, so the count cannot tell whether
                // they were sent.
                return c.tradeReleaseShift(shift, u"Exam"_s, 2, QDate(2025, 3, 7), 31);
            },
            u"/kv/rest/trade/releaseShiftWithReason/%1/%2/2/"_s},
        TradeWriteCase{"swap",
            [](KVDataCache &c, std::int64_t shift) {
                return c.tradeSwapShift(shift, 5678, u"Swap?"_s, 1, QDate(2025, 3, 7));
            },
            u"/kv/rest/trade/swapWithReason/%1/%2/5678/1/"_s},
        TradeWriteCase{"acceptSwap",
            [](KVDataCache &c, std::int64_t shift) { return c.tradeAcceptSwapShift(shift, 77, QDate(2025, 3, 7)); },
            u"/kv/rest/trade/acceptSwap/%1/%2/77/"_s}),
    [](const auto &info) { return std::string(info.param.name); });

// Lists one id of each message in a folder, in the order held. A message has two ids: messageId,
// the default here, and recipId, which names the user's own copy and is the one that deletes and
// updates take. A folder never loaded gives an empty list.
QStringList messageIds(
    const KVDataCache &cache, MessageFolder folder, QString older::Message::*id = &older::Message::messageId)
{
    QStringList ids;
    if (const auto list = cache.messageList(folder))
        for (const auto &message : list->messages())
            ids.append(message.*id);
    return ids;
}

class KVDataCacheMessagingTest : public testing::Test {
protected:
    DataCacheHarness h;
};

TEST_F(KVDataCacheMessagingTest, AFirstPageReplacesALaterOneAddsAndAFullPageMeansMore)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // The arguments follow the route: folder, stamp, search text, page size. A stamp of 0 asks for
    // the first page, and the size of 2 is chosen so that the two messages returned fill the page.
    ASSERT_EQ(
        await(cache.messagingLoadDataFolder(MessageFolder::inbox, 0, std::nullopt, 2)).response, Response::loaded);
    EXPECT_EQ(h.countAt(u"/kv/rest/contacts/getAllContactsBySchedule/"_s), 1) << "the senders' names first";
    EXPECT_EQ(messageIds(cache, MessageFolder::inbox).size(), 2);
    EXPECT_TRUE(cache.messageList(MessageFolder::inbox)->moreToLoad) << "a full page";
    EXPECT_TRUE(cache.messageLastRefresh(MessageFolder::inbox));
    EXPECT_FALSE(cache.messageList(MessageFolder::sent));

    // A stamp other than 0 asks for a later page, so its two messages join the two held, which
    // makes 4. Two out of 25 asked for is no full page, so moreToLoad turns false.
    ASSERT_EQ(await(cache.messagingLoadDataFolder(MessageFolder::inbox, 1700000000, std::nullopt, 25)).response,
        Response::loaded);
    EXPECT_EQ(messageIds(cache, MessageFolder::inbox).size(), 4) << "a later page is added";
    EXPECT_FALSE(cache.messageList(MessageFolder::inbox)->moreToLoad);
    ASSERT_EQ(
        await(cache.messagingLoadDataFolder(MessageFolder::inbox, 0, std::nullopt, 25)).response, Response::loaded);
    EXPECT_EQ(messageIds(cache, MessageFolder::inbox).size(), 2) << "a first page starts again";

    // An empty answer fails quietly, keeps the list and leaves no transfer error behind.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/message/getmessages/{folder}/{stamp}/{search}/{size}"_s,
        [](const testserver::Request &) { return testserver::Response::xml({}); },
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(
        await(cache.messagingLoadDataFolder(MessageFolder::inbox, 0, std::nullopt, 25)).response, Response::failed);
    EXPECT_EQ(messageIds(cache, MessageFolder::inbox).size(), 2);
    // The load has failed, yet no error is stored for the folder, so a caller learns of this
    // failure only from the response.
    EXPECT_FALSE(cache.messageLastRefreshError(MessageFolder::inbox));
    EXPECT_TRUE(h.shownAlerts.empty());

    cache.purgeCachedData(DataCacheKey::messages);
    EXPECT_FALSE(cache.messageList(MessageFolder::inbox));
    // The date outlives the list, so a folder can have a date of its last load and still hold no
    // messages. A reader has to check the list itself.
    EXPECT_TRUE(cache.messageLastRefresh(MessageFolder::inbox)) << "a purge keeps the folders' dates";
}

TEST_F(KVDataCacheMessagingTest, DeletedMessagesLeaveTheirFolderAndARejectedSendIsRepeated)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    ASSERT_EQ(
        await(cache.messagingLoadDataFolder(MessageFolder::inbox, 0, std::nullopt, 25)).response, Response::loaded);
    ASSERT_EQ(
        await(cache.messagingLoadDataFolder(MessageFolder::sent, 0, std::nullopt, 25)).response, Response::loaded);
    // Collects the ids of the user's copies, since these are what the delete call takes. The check
    // that follows keeps the delete below from running on an empty list, where it would prove
    // nothing.
    const QStringList sent = messageIds(cache, MessageFolder::sent, &older::Message::recipId);
    ASSERT_FALSE(sent.isEmpty());

    // Deletes name the user's copy (its recipId), and only that copy leaves the list.
    EXPECT_TRUE(await(cache.messagingDeleteMessage(u"7101"_s, MessageFolder::inbox)));
    // The delete named the copy 7101, while this reads the message ids of what is left. The two
    // kinds of id differ, so a mix-up of them would show here.
    EXPECT_EQ(messageIds(cache, MessageFolder::inbox), QStringList{u"9102"_s});
    EXPECT_TRUE(await(cache.messagingDeleteMessages(sent, MessageFolder::sent)));
    // Several messages go out in a single request, with their ids joined by commas in one part of
    // the path.
    EXPECT_EQ(h.countAt(u"/kv/rest/message/changestatusofmessages/%1/3002/"_s.arg(sent.join(u','))), 1);
    EXPECT_TRUE(messageIds(cache, MessageFolder::sent).isEmpty());

    EXPECT_FALSE(await(cache.messagingDeleteMessage(u"4040"_s, MessageFolder::inbox)));
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    EXPECT_EQ(h.shownAlerts[0].second, u"The message no longer exists."_s);

    h.server.clearRequests();
    h.expireAccessToken();
    EXPECT_TRUE(await(cache.messagingSendMessageTo({u"31"_s}, u"Cover"_s, u"Can you?"_s, 1, std::nullopt)));
    EXPECT_EQ(h.countAt(u"/kv/rest/message/sendMessage/"_s), 2) << "the rejected send and its repeat";
    // The one alert is still that of the refused delete above, so neither the rejected send nor
    // its repeat has added another.
    EXPECT_EQ(h.shownAlerts.size(), 1u) << "the rejection shows nothing";
    EXPECT_TRUE(await(cache.messagingUpdateMessage(u"7102"_s, MessageStatus::opened)));
    EXPECT_FALSE(await(cache.messagingUpdateMessage(u"9102"_s, MessageStatus::opened))) << "a message id is no copy";
}

TEST(KVDataCacheVXQTest, TheTwoListsShareADateThatAnswersOnlyTheLastOneAndManagersMayFail)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    // The managers are fetched along with the entries, so this route has to fail before the
    // entries are loaded. A 500 here must cost only the managers' names, not the whole load.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/approval-managers"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_EQ(await(cache.vxqAvailabilityApprovalsLoadWithRefresh(Policy::ifExpired)).response, Response::loaded);
    // Approvals and entries share one date, which also remembers which of the two was loaded last.
    // The approvals have just set it, so the entries count as expired and are loaded. Without that
    // memory the answer here would be unchanged and the entries would be missing.
    ASSERT_EQ(await(cache.vxqAvailabilityLoadWithRefresh(Policy::ifExpired)).response, Response::loaded)
        << "the approvals' date does not answer for the entries";
    const auto availability = cache.vxqAvailability();
    ASSERT_TRUE(availability);
    EXPECT_TRUE(availability->managers.empty()) << "no managers, yet the entries load";
    ASSERT_TRUE(availability->entries);
    EXPECT_FALSE(availability->entries->empty());
    EXPECT_TRUE(cache.vxqApprovals());

    h.server.clearRequests();
    EXPECT_EQ(await(cache.vxqAvailabilityLoadWithRefresh(Policy::ifExpired)).response, Response::unchanged)
        << "the entries' own request is fresh";
    // The entries were the last to load, so the shared date now answers for them and no request at
    // all is sent, not even for the managers that failed before.
    EXPECT_EQ(h.server.requestCount(), 0);
    // One key covers both lists, so purging it drops the approvals together with the entries.
    cache.purgeCachedData(DataCacheKey::vxqAvailability);
    EXPECT_FALSE(cache.vxqAvailability());
    EXPECT_FALSE(cache.vxqApprovals());
}

TEST(KVDataCacheLoginPreferencesTest, WritesChangeOnlyTheSwitchesTheyNameAndAnErrorPageIsNoSuccess)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    ASSERT_EQ(await(cache.authLoadPreferences()).response, Response::loaded);
    using Pref = older::LoginPreference;
    EXPECT_EQ(cache.authPreferences(), (std::vector<Pref>{{u"shiftPosted"_s, true}, {u"tradeApproved"_s, false}}));

    // The server takes the whole write, including the name that is not in the list. The cache then
    // changes only the switches it already holds: tradeApproved turns on, shiftPosted stays as it
    // was and no entry is added for the unknown name.
    EXPECT_TRUE(await(cache.authUpdatePushPreferences({{u"tradeApproved"_s, true}, {u"unknown"_s, false}})));
    EXPECT_EQ(cache.authPreferences(), (std::vector<Pref>{{u"shiftPosted"_s, true}, {u"tradeApproved"_s, true}}));

    // Email and push writes go to different routes but change the same held list.
    EXPECT_TRUE(await(cache.authUpdateEmailPreference(u"shiftPosted"_s, false)));
    EXPECT_EQ(cache.authPreferences(), (std::vector<Pref>{{u"shiftPosted"_s, false}, {u"tradeApproved"_s, true}}));

    h.server.addRoute(
        testserver::Method::Post, u"/kv/rest/auth/updateEmailPreference/{name}/{value}"_s,
        [](const testserver::Request &) { return testserver::Response::html("<html>maintenance</html>", 503); },
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(await(cache.authUpdateEmailPreference(u"shiftPosted"_s, true))) << "an error page is no success";
    // The front entry is shiftPosted, which the accepted write above turned off. The refused write
    // asked for true, so false shows that nothing was taken over.
    EXPECT_EQ(cache.authPreferences()->front().enabled, false);

    // This refusal comes inside a well-formed envelope, not as an error page, so the cache has to
    // read the answer's success flag as well as its status.
    h.server.addRoute(
        testserver::Method::Post, u"/kv/rest/auth/updatePushPreferences/"_s,
        [](const testserver::Request &) { return testserver::xmlEnvelope(false, u"Not now"_s); },
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(await(cache.authUpdatePushPreferences({{u"shiftPosted"_s, true}})));
    EXPECT_EQ(cache.authPreferences()->front().enabled, false) << "a refused write changes nothing";
}

TEST(KVDataCacheCompletionTest, TheCompletionFormsAnswerOnceOnTheMainThreadNeverInsideTheCall)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    // Each load is recorded with its response and whether an exception came with it, so a second
    // callback would show as a second entry.
    std::vector<std::pair<Response, bool>> loads;
    std::vector<bool> writes;
    // Nothing has been loaded yet, so ifExpired leads to a real load, while the write below names
    // shift 99, which the server does not know. One form is thus tested with a success and the
    // other with a refusal.
    KVDataCache::completeLoad(
        cache.contactsLoadDataWithRefresh(Policy::ifExpired), [&](Response r, std::exception_ptr e) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            loads.emplace_back(r, e != nullptr);
        });
    KVDataCache::completeWrite(
        cache.tradeCancelPickupShift(99, QDate(2025, 3, 7)), [&](bool taken) { writes.push_back(taken); });
    // The event loop has not run since the two calls, so any entry here would mean that a callback
    // was run from inside the call.
    EXPECT_TRUE(loads.empty() && writes.empty()) << "never inside the call";
    QElapsedTimer waited;
    waited.start();
    // The callbacks are delivered through the event loop, which has to be turned by hand here.
    // They write to the local vectors by reference, so the test stays in this loop until both have
    // answered. The limit of 60 seconds keeps a missing callback from hanging the run.
    while (loads.size() + writes.size() < 2 && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(loads.size(), 1u);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(loads[0], std::make_pair(Response::loaded, false));
    EXPECT_EQ(writes[0], false) << "a refused write";
}

// Lists the trade ids of the held auto requests. The parser is declared in the if statement, so it
// stays alive while its list is walked. No parser and a parser without a list both give an empty
// result.
std::vector<std::int64_t> autoTradeIds(const KVDataCache &cache)
{
    std::vector<std::int64_t> ids;
    if (const auto parser = cache.autoRequestParser(); parser && parser->autoTrades())
        for (const auto &rule : *parser->autoTrades())
            ids.push_back(rule.tradeId);
    return ids;
}

TEST(KVDataCacheAutoRequests, ADeletionLeavesTheListACreationDoesNotAndRefusalsSayWhy)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    ASSERT_EQ(await(cache.autoRequestLoadData()).response, Response::loaded);
    ASSERT_EQ(autoTradeIds(cache), (std::vector<std::int64_t>{42, 43}));
    const auto rule = cache.autoRequestParser()->autoTrades()->front();
    EXPECT_TRUE(rule.pickup);
    EXPECT_EQ(rule.timeRestriction, u"after 12:00"_s);
    EXPECT_EQ(rule.bufferHours, 2);
    // Keeps hold of the parser from before the deletion. The cache replaces its parser by a
    // changed one instead of editing it, so this one still has 2 rules afterwards while the cache
    // shows 1.
    const auto before = cache.autoRequestParser();

    EXPECT_TRUE(await(cache.autoRequestDeleteTrade(42)));
    EXPECT_EQ(autoTradeIds(cache), (std::vector<std::int64_t>{43}));
    EXPECT_EQ(before->autoTrades()->size(), 2u) << "a reader's copy is not changed under it";
    EXPECT_FALSE(await(cache.autoRequestDeleteTrade(99)));
    EXPECT_EQ(autoTradeIds(cache), (std::vector<std::int64_t>{43}));

    // With pickup false the request is a release, and it names the shift to give away. The same
    // object is sent twice with only the shift changed, so the shift alone accounts for the
    // refusal of the second.
    NewAutoRequest release;
    release.pickup = false;
    release.date = QDate(2025, 3, 8);
    release.bufferHours = 4;
    release.shiftId = u"1234"_s;
    EXPECT_TRUE(await(cache.autoRequestCreate(release)));
    EXPECT_EQ(autoTradeIds(cache), (std::vector<std::int64_t>{43})) << "the screens reload after a creation";
    release.shiftId = u"9999"_s;
    EXPECT_FALSE(await(cache.autoRequestCreate(release))) << "a release of a shift that is not the employee's";

    // The refused deletion of 99 and the refused creation, in that order. The accepted deletion
    // and creation have shown nothing.
    ASSERT_EQ(h.shownAlerts.size(), 2u);
    EXPECT_EQ(h.shownAlerts[0].second, u"The auto request no longer exists."_s);
    EXPECT_EQ(h.shownAlerts[1].second, u"AutoRequestErrorMsg"_s) << "a refusal without the server's text";
}

// Lists the ids of the preloads held, in their order. A cache without a parser gives an empty
// list, so the test below first asserts that two were loaded.
std::vector<std::int64_t> heldPreloadIds(const KVDataCache &cache)
{
    std::vector<std::int64_t> ids;
    if (const auto parser = cache.preloadParser())
        for (const older::Preload &preload : parser->preloadArray)
            ids.push_back(preload.preloadId);
    return ids;
}

// A preload the server took as seen leaves the list held, so a check that cannot reach the server does not
// offer it again; a refused one stays and is told, and a rejected session is not sent again.
TEST(KVDataCachePreloads, AViewedPreloadLeavesTheListHeldARefusedOneStays)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    ASSERT_EQ(await(cache.preloadsLoad()).response, Response::loaded);
    const std::vector<std::int64_t> loaded = heldPreloadIds(cache);
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_EQ(loaded.front(), 12);
    // Held for the same reason as in the auto request test: a viewed preload must lead to a new
    // parser, not to a change in the one a reader may be using.
    const auto before = cache.preloadParser();

    EXPECT_TRUE(await(cache.markPreloadAsViewed(12)));
    EXPECT_EQ(heldPreloadIds(cache), std::vector<std::int64_t>{loaded.back()});
    EXPECT_EQ(before->preloadArray.size(), 2u) << "a reader's copy is not changed under it";
    EXPECT_TRUE(await(cache.markPreloadAsViewed(77))) << "an id not held: the server's answer decides";
    EXPECT_EQ(heldPreloadIds(cache), std::vector<std::int64_t>{loaded.back()});
    // From here the cache is told there is no network, so the check below keeps what it has. The
    // seen preload must therefore already be gone from the held list, as no fresh answer comes to
    // remove it.
    h.reachable = false;
    EXPECT_EQ(await(cache.preloadsWithRefresh(Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(heldPreloadIds(cache), std::vector<std::int64_t>{loaded.back()}) << "the seen one is not offered again";
    EXPECT_TRUE(h.shownAlerts.empty());

    h.reachable = true;
    const QString viewedPath = u"/kv/rest/preload/employee/viewed/{id}"_s;
    // The second text reads like a rejected session, which for other calls, such as a message
    // being sent, leads to a repeat. For this call both texts must be treated alike: one request,
    // one alert, and the preload stays.
    for (const QString &text : {u"Already seen"_s, u"Authorization is not valid"_s}) {
        SCOPED_TRACE(text.toStdString());
        // Alerts and requests are cleared in each round, so the exact counts of 1 below hold for
        // the second text as well as for the first.
        h.shownAlerts.clear();
        h.server.clearRequests();
        h.server.addRoute(
            testserver::Method::Get, viewedPath,
            [text](const testserver::Request &) { return testserver::xmlEnvelope(false, text); },
            testserver::TestServer::Access::Protected);
        EXPECT_FALSE(await(cache.markPreloadAsViewed(loaded.back())));
        EXPECT_EQ(h.countAt(u"/kv/rest/preload/employee/viewed/%1"_s.arg(loaded.back())), 1) << "never sent again";
        EXPECT_EQ(heldPreloadIds(cache), std::vector<std::int64_t>{loaded.back()}) << "offered again";
        ASSERT_EQ(h.shownAlerts.size(), 1u);
        EXPECT_EQ(h.shownAlerts[0], std::make_pair(u"Error"_s, text));
    }
}

// Lists the ids of the to-dos in the order held. A missing list and an empty one give the same
// result, so the test checks for a missing list on the optional itself.
std::vector<std::int64_t> toDoIds(const std::optional<std::vector<older::ToDoItemDTO>> &list)
{
    std::vector<std::int64_t> ids;
    for (const older::ToDoItemDTO &toDo : list.value_or(std::vector<older::ToDoItemDTO>{}))
        ids.push_back(toDo.toDoId);
    return ids;
}

// The user's own to-dos come from the first call, the ones the user made from the second: an empty first
// answer is no list of one's own, and a second call that fails keeps both lists held.
TEST(KVDataCacheToDos, AnEmptyFirstAnswerIsNoOwnListAndAFailedSecondCallKeepsBoth)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    // The handler refers to this variable, so the test can make the second call fail later by
    // changing the number, without registering the route again.
    int othersStatus = 200;
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/new/todo"_s,
        [&othersStatus](const testserver::Request &request) {
            // Both calls use the same path and differ only in the query: without creator=true it
            // is the request for the user's own to-dos, which is answered with a 200 and no body.
            if (request.queryValue(u"creator") != u"true"_s)
                return testserver::Response::empty(200);
            if (othersStatus != 200)
                return testserver::Response::error(othersStatus, u"DOWN"_s, u"down"_s);
            return testserver::Response::rawJson(R"([{"id": 5, "title": "Count the till"},
                                                     {"id": 6, "title": "Order cups"}])");
        },
        testserver::TestServer::Access::Protected);
    const KVDataCacheLoadResult loaded = await(cache.qtlToDosLoad());
    EXPECT_EQ(loaded.response, Response::loaded);
    EXPECT_FALSE(cache.qtlMyToDos()) << "an empty answer is no list";
    EXPECT_EQ(toDoIds(cache.qtlOtherToDos()), (std::vector<std::int64_t>{5, 6}));

    othersStatus = 500;
    h.server.clearRequests();
    const KVDataCacheLoadResult failed = await(cache.qtlToDosLoad());
    EXPECT_EQ(failed.response, Response::failed);
    EXPECT_TRUE(failed.error);
    // The first call succeeds and the second gets the 500, so the failure comes when one answer is
    // already in. The load counts as failed as a whole.
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/new/todo"_s), 2) << "both calls were sent";
    EXPECT_FALSE(cache.qtlMyToDos());
    EXPECT_EQ(toDoIds(cache.qtlOtherToDos()), (std::vector<std::int64_t>{5, 6})) << "the lists held stay";
    EXPECT_TRUE(h.shownAlerts.empty()) << "a failed to-do load shows nothing";
}

TEST(KVDataCacheTimeOffApprovals, PaidSetsTakeTheirTypeAndBothApprovalListsShareOneDate)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    // The three sets cover the three cases: 57 is paid and its type 2 is listed, 58 has the same
    // type but is unpaid, and 59 is paid with a type 9 that the list of types does not contain.
    answerWith(h, u"/kv/rest/timeoff/approvals/list"_s, R"({"requestSets": [
        {"id": 57, "requestType": 1, "timeoffTypeId": 2}, {"id": 58, "requestType": 0, "timeoffTypeId": 2},
        {"id": 59, "requestType": 1, "timeoffTypeId": 9}],
        "timeOffTypeInfo": [{"id": 2, "name": "Vacation"}]})");
    ASSERT_EQ(await(cache.approvalsLoadDataWithRefresh(Policy::ifExpired)).response, Response::loaded);
    const auto sets = cache.approvals()->requestSets;
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_TRUE(sets[0].requestTypeInfoObject);
    EXPECT_EQ(sets[0].requestTypeInfoObject->name, u"Vacation"_s);
    // The number is the set's type id, 2, and not its requestType, which is 1.
    EXPECT_EQ(sets[0].requestNumberType, 2.0);
    EXPECT_FALSE(sets[1].requestTypeInfoObject) << "unpaid time off has no type";
    EXPECT_FALSE(sets[2].requestTypeInfoObject) << "a type the store does not list";

    // One date for both lists: the requests for approval, never loaded, count as fresh.
    EXPECT_EQ(await(cache.approvalLoadDataWithRefresh(Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(h.countAt(approvalsPath), 0);
    // The purge drops the shared date together with the list. That is why the same call that was
    // answered with unchanged above now loads and sends its one request.
    cache.purgeCachedData(DataCacheKey::approvals);
    EXPECT_FALSE(cache.approvals());
    EXPECT_EQ(await(cache.approvalLoadDataWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(h.countAt(approvalsPath), 1);

    answerWith(h, u"/kv/rest/timeoff/approvals/list"_s, R"({"requestSets": {"id": 57}})");
    EXPECT_EQ(await(cache.approvalsLoadData()).response, Response::failed) << "a list that is no list";
    // The purge above left no list and the failed load has not put one in its place.
    EXPECT_FALSE(cache.approvals());
}

TEST(KVDataCacheLaborByDay, PointsByDayAndARefusedSessionIsShownNotRepeated)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    EXPECT_FALSE(cache.reportsChart()) << "nothing before a load";
    // The same pattern is registered twice in this test, first with data and then with a refusal,
    // and it matches any client and range of days.
    const QString route = u"/kv/rest/data/client/{client}/labor_detail_by_day/{start}/{end}/"_s;
    h.server.addRoute(
        testserver::Method::Get, route,
        [](const testserver::Request &) {
            return testserver::Response::xml(R"(<envelope><success>true</success>
                <rawAggDataBean actualMinutes="450" scheduledMinutes="480" actualPay="120.50" scheduledPay="128"
                    sales="0" projectedSales="400" actualLaborPercent="30" scheduledLaborPercent="32">
                    <date>2025.03.01</date></rawAggDataBean>
                <rawAggDataBean actualMinutes="60" sales="100"><date>2025.03.02</date></rawAggDataBean>
                <rawAggDataBean actualMinutes="60"/></envelope>)");
        },
        testserver::TestServer::Access::Protected);
    ASSERT_EQ(await(cache.loadLaborDetailByDay(4711, QDate(2025, 3, 1), QDate(2025, 3, 2))).response, Response::loaded);
    const auto chart = cache.reportsChart();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->dataPoints.size(), 2u) << "a point without its day is left out";
    const older::ReportsChartData &first = chart->dataPoints.at(u"2025.03.01"_s);
    // Minutes become hours: 450 / 60 = 7.5. The variance is scheduled minus actual, (480 - 450) /
    // 60 = 0.5, and percentages become fractions, so 32 is held as 0.32. The actual percentage is
    // 0 although the answer says 30, because that day's sales are 0.
    EXPECT_EQ(first.actualHours, Decimal::fromString(u"7.5"));
    EXPECT_EQ(first.hoursVariance, Decimal::fromString(u"0.5"));
    EXPECT_EQ(first.scheduledLaborPercent, Decimal::fromString(u"0.32"));
    EXPECT_EQ(first.actualLaborPercent, Decimal(0, 0)) << "no sales that day";

    // A refusal that reads as a rejected session is shown once and fails: it is not sent again.
    h.server.addRoute(
        testserver::Method::Get, route,
        [](const testserver::Request &) { return testserver::xmlEnvelope(false, u"Authorization is not valid"_s); },
        testserver::TestServer::Access::Protected);
    h.server.clearRequests();
    EXPECT_EQ(await(cache.loadLaborDetailByDay(4711, QDate(2025, 3, 3), QDate(2025, 3, 4))).response, Response::failed);
    // The paths contain the client and the days, so the requests are counted by the part of the
    // path that they share.
    qsizetype sent = 0;
    for (const auto &request : h.server.requests())
        sent += request.path.contains(u"labor_detail_by_day"_s) ? 1 : 0;
    EXPECT_EQ(sent, 1);
    ASSERT_FALSE(h.shownAlerts.empty());
    EXPECT_EQ(h.shownAlerts.back().second, u"Authorization is not valid"_s);
    // The same chart object is still held, so the refused load for other days has neither cleared
    // nor rebuilt it.
    EXPECT_EQ(cache.reportsChart(), chart) << "the earlier chart stays";
}

TEST(KVDataCacheProfilePreferences, ASetPreferenceChangesOnlyItsOwnEntryAndARefusalNothing)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    ASSERT_EQ(await(cache.userProfileLoadPreferences(u"ann.ng"_s)).response, Response::loaded);
    // A reader's copy, taken before any write. It has to go on showing the phone as visible after
    // the cache has switched it off.
    const auto loaded = cache.profilePreferences();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->preferences.value(u"phone"_s), (older::ProfilePreference{7, true}));
    EXPECT_EQ(loaded->preferences.value(u"email"_s), (older::ProfilePreference{8, false}));

    EXPECT_TRUE(await(cache.userProfileSetPreference(7, false, u"ann.ng"_s)));
    EXPECT_EQ(cache.profilePreferences()->preferences.value(u"phone"_s), (older::ProfilePreference{7, false}));
    EXPECT_EQ(cache.profilePreferences()->preferences.value(u"email"_s), (older::ProfilePreference{8, false}));
    EXPECT_TRUE(loaded->preferences.value(u"phone"_s).isShow) << "a reader's copy is not changed under it";
    // The server accepts the write for id 99, so the call answers true, but no held entry has that
    // id. The cache adds none, and the size stays 2.
    EXPECT_TRUE(await(cache.userProfileSetPreference(99, true, u"ann.ng"_s))) << "no such entry: nothing changes";
    EXPECT_EQ(cache.profilePreferences()->preferences.size(), 2);

    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/userprofile/setProfileShowHidePreference/{user}/{id}/{value}/"_s,
        [](const testserver::Request &) { return testserver::xmlEnvelope(false, u"Not now"_s); },
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(await(cache.userProfileSetPreference(8, true, u"ann.ng"_s)));
    EXPECT_FALSE(cache.profilePreferences()->preferences.value(u"email"_s).isShow);
    ASSERT_FALSE(h.shownAlerts.empty());
    EXPECT_EQ(h.shownAlerts.back().second, u"Not now"_s);
}

// These calls hand their result straight to the caller and leave the cache's own availability
// untouched, which the last check confirms. A refusal arrives as an exception, not as false and an
// alert as in the trade writes, so callers have to catch it.
TEST(KVDataCacheVXQCalls, EachCallAnswersWhatTheServerDidAndARefusalThrows)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    EXPECT_EQ(await(cache.vxqAvailabilityForEmployeeId(u"77"_s)).size(), 5u);
    EXPECT_TRUE(await(cache.vxqAvailabilityForEmployeeId(u"12"_s)).empty());

    // A manager approves another employee's entry; approving one's own takes a right this user lacks.
    EXPECT_ANY_THROW(await(cache.vxqApproveAvailabilityId(u"3"_s)));
    const auto approved = await(cache.vxqApproveAvailabilityId(u"6"_s));
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->entryId, u"6"_s);
    EXPECT_EQ(approved->approvalStatus, 1u);
    EXPECT_ANY_THROW(await(cache.vxqApproveAvailabilityId(u"99"_s)));

    EXPECT_NO_THROW(await(cache.vxqDenyAvailabilityId(u"3"_s, u"Short staffed"_s)));
    EXPECT_ANY_THROW(await(cache.vxqDenyAvailabilityId(u"4"_s, u"Short staffed"_s)))
        << "a deny the server could not save is no denial";

    // The call expects an object with an array named entries, one element for each entry to
    // create. The empty object further down lacks that array and is refused.
    older::JSONObject entry;
    entry.insert(u"effectiveDate"_s, u"2024-08-05"_s);
    older::JSONObject parameters;
    parameters.insert(u"entries"_s, older::JSONArray{older::JSONValue(entry)});
    const auto created = await(cache.vxqCreateAvailability(older::JSONValue(parameters)));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].entryId, u"901"_s);
    EXPECT_ANY_THROW(await(cache.vxqCreateAvailability(older::JSONValue(older::JSONObject{}))));

    // An effective date is named by the entry's id and its group token together. Both are set to
    // known values first and to unknown ones afterwards, for the delete as well as for the cancel.
    older::VXQAvailabilityEntryDTO held;
    held.entryId = u"1"_s;
    held.groupToken = u"300"_s;
    EXPECT_NO_THROW(await(cache.vxqDeleteEffectiveDate(held)));
    EXPECT_NO_THROW(await(cache.vxqCancelEffectiveDate(held)));
    held.entryId = u"999"_s;
    held.groupToken = u"999"_s;
    EXPECT_ANY_THROW(await(cache.vxqDeleteEffectiveDate(held)));
    EXPECT_ANY_THROW(await(cache.vxqCancelEffectiveDate(held)));

    // 1721001600 seconds after 1970 is midnight UTC at the start of 15 July 2024.
    EXPECT_EQ(await(cache.vxqAvailabilityCutOffDate()), Instant::fromSecondsSince1970(1721001600)) << "2024-07-15";
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/cut-off-date"_s,
        [](const testserver::Request &) { return testserver::Response::text(u"soon"_s); },
        testserver::TestServer::Access::Protected);
    // Text that is no date gives an empty result and does not throw, so a caller has to check for
    // a missing date.
    EXPECT_FALSE(await(cache.vxqAvailabilityCutOffDate()));
    EXPECT_FALSE(cache.vxqAvailability()) << "the single calls hold nothing";
}

// Builds the adjustments for approving a paid request without changing any hours: the three lists
// are present, each of them empty.
older::JSONObject noAdjustments()
{
    older::JSONObject adjustments;
    for (const QString &key : {u"newAdjustments"_s, u"deletedAdjustments"_s, u"modifiedAdjustments"_s})
        adjustments.insert(key, older::JSONArray{});
    return adjustments;
}

TEST(KVDataCacheTimeOffApprovals, DecisionsThrowTheRefusalAndAnIntegratedEmployeesIsTheServersMessage)
{
    DataCacheHarness h;
    h.signIn();
    KVDataCache &cache = *h.cache;
    // The decisions on requests follow the same rule as the availability calls: done means no
    // exception, refused means one. There is no result to look at.
    EXPECT_NO_THROW(await(cache.approvalsDenyRequestId(57, u"Short staffed"_s)));
    EXPECT_ANY_THROW(await(cache.approvalsDenyRequestId(59, u"Short staffed"_s))) << "decided meanwhile";
    EXPECT_NO_THROW(await(cache.approvalsApproveUnpaidRequestId(58)));
    EXPECT_ANY_THROW(await(cache.approvalsApproveUnpaidRequestId(999)));
    EXPECT_NO_THROW(await(cache.approvePaidRequest(57, u"Enjoy"_s, noAdjustments(), true)));

    // The payroll refuses: for an employee of an integrated payroll its message reaches the manager.
    QByteArray refusal = "Payroll sync failed. error message: hours. error message: \t Balance too low \n";
    // The handler refers to the refusal text, so changing that variable further down changes the
    // server's answer for the later calls.
    h.server.addRoute(
        testserver::Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s,
        [&refusal](const testserver::Request &) { return testserver::Response(422, refusal, "text/plain"); },
        testserver::TestServer::Access::Protected);
    try {
        await(cache.approvePaidRequest(57, u"Enjoy"_s, noAdjustments(), true));
        ADD_FAILURE() << "a refusal is no approval";
    } catch (const PTOError &error) {
        // The message has the marker twice and only the text after the last one counts, here a
        // blank, a tab, a blank, the sentence, a blank and a line break. Blanks and tabs are cut
        // from both ends but line breaks are not, so the blank before the line break stays too.
        EXPECT_EQ(error.localizedDescription(), u"Balance too low \n"_s) << "after the last marker, blanks trimmed";
        EXPECT_EQ(error.message(), QString::fromUtf8(refusal));
    }
    // The same refusal with the last argument false: the employee is not in an integrated payroll,
    // so the service's own error comes through instead of the PTOError.
    EXPECT_THROW(await(cache.approvePaidRequest(57, u"Enjoy"_s, noAdjustments(), false)), KVWebServiceClientError);
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so there is no message to show to the
    // manager.
    refusal = "\xff\xfe not text";
    EXPECT_THROW(await(cache.approvePaidRequest(57, u"Enjoy"_s, noAdjustments(), true)), KVWebServiceClientError)
        << "a body that is no UTF-8 keeps the service's error";
    EXPECT_EQ(PTOError::integrated(u"  No balance\t"_s).localizedDescription(), u"No balance"_s)
        << "without the marker the whole message";
}

TEST(KVDataCacheTimeOffError, TheServersMessageAfterItsLastMarkerIsAnErrorOfTheAppsDomain)
{
    // Message and expected description, pair by pair. The second has two markers and keeps what
    // follows the last, "second". The third begins and ends with a line break, which stops the
    // trimming, so the blanks next to them stay. The fourth has only blanks and tabs at its ends
    // and loses them.
    const std::vector<std::pair<QString, QString>> described{
        {u"Request 12 refused. error message: Overlaps an approved request "_s, u"Overlaps an approved request"_s},
        {u"error message: first error message:\tsecond "_s, u"second"_s},
        {u"\n  Balance too low \n"_s, u"\n  Balance too low \n"_s},
        {u" \tBalance too low\t "_s, u"Balance too low"_s},
    };
    for (const auto &[message, description] : described)
        EXPECT_EQ(PTOError::integrated(message).localizedDescription(), description) << message.toStdString();

    // The approval screens read it as the older errors: the app's domain, code 0, a failure reason "Error".
    const PlatformError platform = KVDataCacheCommon::platformErrorOf(
        KVDataCache::makeIntegratedErrorWith(u"Sync failed. error message: Overlaps an approved request"_s));
    EXPECT_EQ(platform.domain, u"com.kelvaro.kelvaro.KVErrorDomain"_s);
    EXPECT_EQ(platform.code, 0);
    EXPECT_EQ(platform.localizedFailureReason, std::optional<QString>(u"Error"_s));
    EXPECT_EQ(platform.localizedDescription, u"Overlaps an approved request"_s);
}

} // namespace

namespace {

// An envelope of the older road with `body` and a note the readers do not know, large enough to be noted.
QByteArray largeAnswerEnvelope(const QByteArray &body)
{
    // The note adds 512 * 1024 = 524288 bytes, so even an empty body gives an answer above half a
    // megabyte.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success>" + body + "<note>"
        + QByteArray(qsizetype{512} * 1024, 'x') + "</note></envelope>";
}

class KVDataCacheLargeAnswerTest : public testing::Test {
protected:
    // The XML counterpart of answerWith. The handler keeps its own copy of the answer, since the
    // argument is a temporary that is gone by the time the request comes in.
    void answerWithXml(const QString &path, const QByteArray &xml)
    {
        h.server.addRoute(
            testserver::Method::Get, path,
            [xml](const testserver::Request &) { return testserver::Response::xml(xml); },
            testserver::TestServer::Access::Protected);
    }

    DataCacheHarness h;
};

// Answers of the older road run to megabytes: each is read on a worker, never on the thread that draws.
TEST_F(KVDataCacheLargeAnswerTest, IsReadOffTheMainThread)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // Only the contacts carry an entry. The roster and the preloads are empty apart from the note,
    // because for them just the reading thread matters.
    answerWithXml(u"/kv/rest/contacts/getAllContactsBySchedule/"_s,
        largeAnswerEnvelope(R"(<contact id="17" firstName="Ann" lastName="Lee" active="true"/>)"));
    answerWithXml(u"/kv/rest/shift/roster/{date}/"_s, largeAnswerEnvelope({}));
    answerWithXml(u"/kv/rest/preload/employee/v2"_s, largeAnswerEnvelope({}));

    struct LoadCase {
        const char *name;
        // The loads are wrapped in functions so that each one starts inside the loop, while its
        // own recorder is in place.
        std::function<KVDataCacheLoadResult()> load;
    };
    const LoadCase loads[] = {
        {"contacts", [&] { return await(cache.contactsLoadData()); }},
        {"a day's roster", [&] { return await(cache.shiftRosterLoadData(QDate(2025, 3, 7))); }},
        {"preloads", [&] { return await(cache.preloadsLoad()); }},
    };
    for (const LoadCase &c : loads) {
        std::vector<QThread *> readOn;
        KVDataCacheLoadResult result;
        {
            // The recorder lives only for this block, so each case sees the threads of its own
            // load. The list is copied out before the recorder goes.
            const kv::test::XmlReadThreads noted;
            result = c.load();
            readOn = noted.threads();
        }
        EXPECT_EQ(result.response, Response::loaded) << c.name;
        // Each load reads XML at least twice. Asking for two entries also keeps the loop below
        // from passing on an empty list.
        EXPECT_GE(readOn.size(), 2u) << c.name << ": the envelope, then the answer itself";
        for (QThread *thread : readOn)
            EXPECT_NE(thread, QCoreApplication::instance()->thread()) << c.name;
    }
    const auto contacts = cache.contactsParser();
    ASSERT_TRUE(contacts);
    // Finding the contact shows that the large answer was really read through to the cache, not
    // just passed over on a worker.
    EXPECT_TRUE(contacts->contactById(u"17"_s));
}

} // namespace
