/*
 * Tests the module data cache against a local test server: which loads go out, what they store,
 * when an area counts as stale and what a purge removes. One table, areaCases(), describes the
 * areas by bit, load, path and failures; a parameterised test runs each row through the same life
 * cycle, and several later tests walk the same table for rejected sessions, refusals and purges.
 * The remaining tests cover rules of single areas. DataCacheHarness supplies the signed-in
 * session, the request log and a clock that moves only when told, so ages are exact.
 */
#include "datacacheharness.h"

#include "datacache/kvdatacachecommon.h"
#include "models/approvalslist.h"
#include "models/contactsparser.h"
#include "models/preloadparser.h"
#include "models/reportschartparser.h"
#include "models/schedule.h"
#include "testserver/routes/olderroad.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>
#include <map>
#include <set>
#include <string>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;
using Load = std::function<QCoro::Task<KVDataCacheLoadResult>(KVDataCache &, Policy, int variant)>;

/** One area: its gated load (variant 1 asks for another request where the area has keys), where it goes, how it fails. */
struct AreaCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits. The sets of names in later tests refer to it as well.
    const char *name;
    // The area's place in the mask. Two rows may share it: the VXQ availability and its approvals
    // do, and so share one date and one last error.
    std::uint64_t bit;
    Load load;
    /** Requests to paths starting with this count as the area's. */
    QString pathPrefix;
    /** Calls per load. */
    int callsPerLoad = 1;
    // True when the area remembers which request its data belongs to. Variant 1 then counts as
    // another request; for the other rows the load ignores the variant.
    bool keyed = false;
    /** The route to replace with each failure, and the failing answers. */
    QString failingRoute;
    /** Puts the area's own routes back. */
    void (*restore)(testserver::TestServer &) = nullptr;
    // Tried in this order. Where `alertText` is set, the first entry must be the one that causes
    // that text, because the test compares it with the first alert shown.
    std::vector<testserver::Handler> failures;
    /** The server's text the alert shows for the first failure, when it shows one. */
    QString alertText{};
    /** Checks that the first load read the server's fixture, not just that it stored something. */
    std::function<void(const KVDataCache &)> readsFixture{};
};

// A failure by HTTP status, for routes where the status decides. The text in it is not what the
// table expects in an alert; that comes from failedEnvelope().
testserver::Handler failWithStatus(int status)
{
    return [status](const testserver::Request &) {
        return testserver::Response::error(status, u"BROKEN"_s, u"The back end is down"_s);
    };
}

// An answer that arrives in full but cannot be parsed, so the load must fail in decoding rather
// than in the transfer.
testserver::Handler answerNotJson()
{
    return [](const testserver::Request &) { return testserver::Response::html("<html>maintenance</html>"); };
}

// Status 200 with no body. In the rows that list it this is a failure, and it must not replace
// what the area holds.
testserver::Handler answerEmpty()
{
    return [](const testserver::Request &) { return testserver::Response::rawJson({}, 200); };
}

// The older services refuse inside the answer: an envelope marked as failed, with a text for the
// user. A null text gives a refusal that explains nothing, which one test below relies on.
testserver::Handler failedEnvelope(const QString &text)
{
    return [text](const testserver::Request &) { return testserver::xmlEnvelope(false, text); };
}

// Counts by prefix so that routes with dates or ids in them match. A prefix can cover two routes:
// `securityQuestions` also matches `securityQuestionsAndAnswers`, which is why that row expects 2
// calls per load.
qsizetype countStartingWith(const DataCacheHarness &h, const QString &prefix)
{
    qsizetype count = 0;
    for (const auto &request : h.server.requests())
        count += request.path.startsWith(prefix) ? 1 : 0;
    return count;
}

/** The week of the store log's fixture entries: from 2024-07-01. */
const Instant storeLogWeekStart = Instant::fromMilliseconds(1719792000000);

// Builds the table anew for each caller. A new row is picked up by the parameterised test and by
// the purge test without further work; the tests for rejected sessions and for refusals without
// text take only the rows they name. Each row's `restore` has to register the route named in
// `failingRoute`, otherwise the reload after the failures would still meet the last failing
// answer.
std::vector<AreaCase> areaCases()
{
    const QString laborRoute = u"/kv/rest/data/client/{client}/labor_detail/{start}/{end}/"_s;
    return {
        {"contacts", DataCacheKey::contacts,
            [](KVDataCache &c, Policy p, int) { return c.contactsLoadDataWithRefresh(p); },
            u"/kv/rest/contacts/getAllContactsBySchedule/"_s, 1, false,
            u"/kv/rest/contacts/getAllContactsBySchedule/"_s, testserver::registerDataCacheRoutes,
            {failedEnvelope(u"The contact book is closed"_s), failWithStatus(500)}, u"The contact book is closed"_s},
        {"laborDetail", DataCacheKey::laborDetail,
            [](KVDataCache &c, Policy p, int variant) {
                // Both variants start on 1 March and differ in the end date, so the area's key has
                // to include the end and not just the start.
                return c.loadLaborDetailWithRefresh(
                    p, 4711, QDate(2025, 3, 1), variant == 0 ? QDate(2025, 3, 7) : QDate(2025, 3, 14));
            },
            u"/kv/rest/data/client/"_s, 1, true, laborRoute, testserver::registerDataCacheRoutes,
            {failedEnvelope(u"No report for that range"_s)}, u"No report for that range"_s},
        {"laborDetailByDay", DataCacheKey::laborDetailByDay,
            [](KVDataCache &c, Policy p, int variant) {
                // Shares its path prefix with the labor detail above. The counts are right only
                // while one of the two is loaded between clearing and counting.
                return c.loadLaborDetailByDayWithRefresh(
                    p, 4711, QDate(2025, 3, 1), variant == 0 ? QDate(2025, 3, 7) : QDate(2025, 3, 14));
            },
            u"/kv/rest/data/client/"_s, 1, true, u"/kv/rest/data/client/{client}/labor_detail_by_day/{start}/{end}/"_s,
            testserver::registerReportRoutes, {failedEnvelope(u"No chart for that range"_s), failWithStatus(500)},
            u"No chart for that range"_s,
            [](const KVDataCache &c) {
                // The ASSERT macros return from the enclosing function, so this lambda must return
                // nothing, and a failure here leaves the lambda but not the test that called it.
                ASSERT_TRUE(c.reportsChart());
                const auto &points = c.reportsChart()->dataPoints;
                ASSERT_EQ(points.size(), 2u) << "one point per day";
                // The points are keyed by the day in the answer. The fixture's days lie in
                // December 2024 although March 2025 was asked for, so the cache keeps what the
                // server sends without cutting it to the range.
                EXPECT_EQ(points.at(u"2024.12.01"_s).actualHours, Decimal::fromString(u"45"));
            }},
        {"userProfile", DataCacheKey::userProfile,
            [](KVDataCache &c, Policy p, int) { return c.userProfileLoadWithRefresh(p); },
            u"/kv/rest/new/userprofile/profile"_s, 1, false, u"/kv/rest/new/userprofile/profile"_s,
            testserver::registerUserProfileRoutes, {failWithStatus(500), answerEmpty(), answerNotJson()}},
        {"profilePreferences", DataCacheKey::profilePreferences,
            [](KVDataCache &c, Policy p, int) { return c.userProfileLoadPreferencesWithRefresh(p, u"ann.ng"_s); },
            u"/kv/rest/userprofile/getProfileShowHidePreferences/"_s, 1, false,
            u"/kv/rest/userprofile/getProfileShowHidePreferences/{user}/"_s, testserver::registerUserProfileRoutes,
            {failedEnvelope(u"Preferences are closed"_s), failWithStatus(500), answerEmpty()}},
        {"premadeAvatars", DataCacheKey::premadeAvatars,
            [](KVDataCache &c, Policy p, int) { return c.premadeAvatarsLoadWithRefresh(p); },
            u"/kv/rest/new/userprofile/premadeAvatarImages"_s, 1, false,
            u"/kv/rest/new/userprofile/premadeAvatarImages"_s, testserver::registerUserProfileRoutes,
            {failWithStatus(503), answerNotJson()}},
        {"availability", DataCacheKey::availability,
            [](KVDataCache &c, Policy p, int) { return c.availabilityLoadWithRefresh(p); },
            u"/kv/rest/new/useravailability/availability"_s, 1, false, u"/kv/rest/new/useravailability/availability"_s,
            testserver::registerAvailabilityRoutes, {failWithStatus(500), answerEmpty(), answerNotJson()}},
        {"approvalManagers", DataCacheKey::availabilityApprovalManagers,
            [](KVDataCache &c, Policy p, int) { return c.availabilityApprovalManagersLoadWithRefresh(p); },
            u"/kv/rest/new/useravailability/approvalManagers"_s, 1, false,
            u"/kv/rest/new/useravailability/approvalManagers"_s, testserver::registerAvailabilityRoutes,
            {failWithStatus(500), answerNotJson()}},
        {"toDosAssignable", DataCacheKey::toDosAssignable,
            [](KVDataCache &c, Policy p, int) { return c.qtlToDosAssignableWithRefresh(p); },
            u"/kv/rest/qtl/tasklist/employee"_s, 1, false, u"/kv/rest/qtl/tasklist/employee"_s,
            testserver::registerStoreLogRoutes, {failWithStatus(500), answerNotJson()}},
        {"securityQuestions", DataCacheKey::securityQuestions,
            [](KVDataCache &c, Policy p, int) { return c.securityQuestionsLoadWithRefresh(p); },
            u"/kv/rest/new/userprofile/securityQuestions"_s, 2, false, u"/kv/rest/new/userprofile/securityQuestions"_s,
            testserver::registerSecurityQuestionRoutes, {failWithStatus(503), answerNotJson()}},
        {"requestsAndTimeOff", DataCacheKey::requestsAndTimeOff,
            [](KVDataCache &c, Policy p, int) { return c.requestsAndTimeOffLoadWithRefresh(p); },
            u"/kv/rest/timeoff/requests/list"_s, 1, false, u"/kv/rest/timeoff/requests/list"_s,
            testserver::registerTimeOffRequestRoutes, {failWithStatus(500), answerNotJson()}},
        {"punchEdits", DataCacheKey::punchEdits,
            [](KVDataCache &c, Policy p, int) { return c.loadPunchEditsWithRefresh(p); },
            u"/kv/rest/new/userpunch/punchedits"_s, 1, false, u"/kv/rest/new/userpunch/punchedits"_s,
            testserver::registerPunchEditRoutes, {failWithStatus(500), answerNotJson()}},
        {"approvalRequests", DataCacheKey::approvalRequests,
            [](KVDataCache &c, Policy p, int) { return c.approvalLoadDataWithRefresh(p); },
            u"/kv/rest/new/approval/requestsForApproval/"_s, 1, false, u"/kv/rest/new/approval/requestsForApproval/"_s,
            testserver::registerApprovalRoutes, {failWithStatus(500), answerNotJson(), answerEmpty()}},
        {"employeeSchedule", DataCacheKey::employeeSchedule,
            [](KVDataCache &c, Policy p, int variant) {
                return c.shiftEmpLoadDataWithRefresh(
                    p, QDate(2025, 3, 1), variant == 0 ? QDate(2025, 3, 31) : QDate(2025, 4, 30));
            },
            u"/kv/rest/shift/emp4/"_s, 1, true, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
            testserver::registerOlderShiftRoutes, {failedEnvelope(u"No schedule"_s), failWithStatus(500)}},
        {"roster", DataCacheKey::roster,
            [](KVDataCache &c, Policy p, int variant) {
                // The variant is added to the day: 7 March for variant 0, 8 March for variant 1.
                return c.shiftRosterLoadDataWithRefresh(p, QDate(2025, 3, 7 + variant));
            },
            u"/kv/rest/shift/roster/"_s, 1, true, u"/kv/rest/shift/roster/{date}/"_s,
            testserver::registerOlderShiftRoutes, {failedEnvelope(u"The roster is closed"_s), failWithStatus(503)},
            u"The roster is closed"_s},
        {"workingNotWorking", DataCacheKey::workingNotWorking,
            [](KVDataCache &c, Policy p, int variant) {
                // Same day, other day part: the key must hold both, or part 11 would be answered
                // with the people of part 3.
                return c.shiftScheduleWorkingNotWorkingLoadDataWithRefresh(
                    p, QDate(2025, 3, 7), variant == 0 ? u"3"_s : u"11"_s);
            },
            u"/kv/rest/shift/scheduleWorkingNotWorking/"_s, 1, true,
            u"/kv/rest/shift/scheduleWorkingNotWorking/{date}/{part}"_s, testserver::registerOlderShiftRoutes,
            {failedEnvelope(u"Unknown day part"_s), failWithStatus(500)}, u"Unknown day part"_s},
        {"allRoles", DataCacheKey::allRoles,
            [](KVDataCache &c, Policy p, int) { return c.shiftScheduleAllRolesWithRefresh(p); },
            u"/kv/rest/shift/clientRoles/"_s, 1, false, u"/kv/rest/shift/clientRoles/"_s,
            testserver::registerOlderShiftRoutes, {failedEnvelope(u"No roles"_s), answerEmpty()}, u"No roles"_s},
        {"swappableShifts", DataCacheKey::swappableShifts,
            [](KVDataCache &c, Policy p, int variant) {
                // Same day, other shift: the swaps kept for shift 1234 must not be offered for
                // 1235.
                return c.tradeLoadAvailableSwapsWithRefresh(p, variant == 0 ? 1234 : 1235, QDate(2025, 3, 7));
            },
            u"/kv/rest/trade/swaps/"_s, 1, true, u"/kv/rest/trade/swaps/{date}/{shift}/"_s,
            testserver::registerOlderTradeRoutes,
            {failedEnvelope(u"This shift is no longer available."_s), failWithStatus(500)},
            u"This shift is no longer available."_s},
        {"vxqAvailability", DataCacheKey::vxqAvailability,
            [](KVDataCache &c, Policy p, int) { return c.vxqAvailabilityLoadWithRefresh(p); },
            u"/kv/rest/availability-calendar/"_s, 2, false, u"/kv/rest/availability-calendar/"_s,
            testserver::registerAvailabilityCalendarRoutes, {failWithStatus(500), answerNotJson()}},
        {"vxqApprovals", DataCacheKey::vxqAvailability,
            [](KVDataCache &c, Policy p, int) { return c.vxqAvailabilityApprovalsLoadWithRefresh(p); },
            u"/kv/rest/availability-calendar/pending"_s, 1, false, u"/kv/rest/availability-calendar/pending"_s,
            testserver::registerAvailabilityCalendarRoutes, {failWithStatus(500), answerNotJson(), answerEmpty()}},
        {"loginPreferences", DataCacheKey::loginPreferences,
            [](KVDataCache &c, Policy p, int) { return c.authLoadPreferencesWithRefresh(p); },
            u"/kv/rest/auth/pushPreferences/"_s, 1, false, u"/kv/rest/auth/pushPreferences/"_s,
            testserver::registerOlderAuthRoutes, {failedEnvelope(u"Preferences are off"_s), answerEmpty()},
            u"Preferences are off"_s},
        {"autoRequests", DataCacheKey::autoRequests,
            [](KVDataCache &c, Policy p, int) { return c.autoRequestLoadDataWithRefresh(p); },
            u"/kv/rest/autorequests/"_s, 1, false, u"/kv/rest/autorequests/"_s, testserver::registerAutoRequestRoutes,
            {failedEnvelope(u"Auto requests are off"_s), failWithStatus(500), answerEmpty()},
            u"Auto requests are off"_s},
        {"timeOffApprovals", DataCacheKey::approvals,
            [](KVDataCache &c, Policy p, int) { return c.approvalsLoadDataWithRefresh(p); },
            u"/kv/rest/timeoff/approvals/list"_s, 1, false, u"/kv/rest/timeoff/approvals/list"_s,
            testserver::registerApprovalRoutes, {failWithStatus(500), answerNotJson(), answerEmpty()}, {},
            [](const KVDataCache &c) {
                ASSERT_TRUE(c.approvals());
                const auto &sets = c.approvals()->requestSets;
                ASSERT_EQ(sets.size(), 2u);
                // The type is looked up and attached while loading, so a set can lack it. Code
                // that reads a request set has to test the pointer first, as unpaid time off
                // shows.
                ASSERT_TRUE(sets[0].requestTypeInfoObject) << "the paid set takes the store's type";
                EXPECT_EQ(sets[0].requestTypeInfoObject->name, u"Vacation"_s);
                EXPECT_FALSE(sets[1].requestTypeInfoObject) << "unpaid time off has no type";
            }},
        {"requests", DataCacheKey::requests,
            [](KVDataCache &c, Policy p, int variant) {
                return c.requestsLoadDataWithRefresh(
                    p, QDate(2024, 7, 1), variant == 0 ? QDate(2024, 7, 31) : QDate(2024, 8, 31));
            },
            u"/kv/rest/request/get/"_s, 1, true, u"/kv/rest/request/get/{start}/{end}/"_s,
            testserver::registerRequestRoutes,
            {failedEnvelope(u"Requests are closed"_s), failWithStatus(500), answerEmpty()}},
        {"timeOff", DataCacheKey::timeOff,
            [](KVDataCache &c, Policy p, int variant) {
                // Varies the start and keeps the end, the counterpart of the areas that vary the
                // end.
                return c.timeOffLoadWithRefresh(p, QDate(2024, 7, variant == 0 ? 1 : 2), QDate(2024, 9, 30));
            },
            u"/kv/rest/request/getTimeOff/"_s, 1, true, u"/kv/rest/request/getTimeOff/{start}/{end}"_s,
            testserver::registerRequestRoutes,
            {failedEnvelope(u"Time off is closed"_s), failWithStatus(500), answerEmpty()}, u"Time off is closed"_s},
        {"dailyLogs", DataCacheKey::dailyLogs,
            [](KVDataCache &c, Policy p, int variant) {
                // The end is given in seconds from the week's start: 7 * 86400 leads to 8 July
                // 2024, 14 * 86400 to 15 July.
                return c.dailyLogsLoadDataWithRefresh(
                    p, storeLogWeekStart, storeLogWeekStart.addingSeconds(variant == 0 ? 7 * 86400 : 14 * 86400));
            },
            u"/kv/rest/qtl/storelog/dailylog"_s, 1, true, u"/kv/rest/qtl/storelog/dailylog"_s,
            testserver::registerStoreLogRoutes, {failWithStatus(500), answerNotJson(), answerEmpty()}},
        {"staffJournal", DataCacheKey::staffJournal,
            [](KVDataCache &c, Policy p, int variant) {
                // Variant 1 moves the start back by one day, to 30 June, and keeps the end.
                return c.staffJournalLoadDataWithRefresh(p, storeLogWeekStart.addingSeconds(variant == 0 ? 0 : -86400),
                    storeLogWeekStart.addingSeconds(7 * 86400));
            },
            u"/kv/rest/qtl/storelog/staffjournal"_s, 1, true, u"/kv/rest/qtl/storelog/staffjournal"_s,
            testserver::registerStoreLogRoutes, {failWithStatus(503), answerNotJson(), answerEmpty()}},
        {"toDos", DataCacheKey::toDos, [](KVDataCache &c, Policy p, int) { return c.qtlToDosLoadWithRefresh(p); },
            u"/kv/rest/qtl/new/todo"_s, 2, false, u"/kv/rest/qtl/new/todo"_s, testserver::registerLogBookRoutes,
            {failWithStatus(500), answerNotJson()}},
    };
}

class DataCacheAreas : public testing::TestWithParam<AreaCase> {
protected:
    // Built anew for each row, so neither the routes replaced with failures nor the moved clock
    // carry over to the next area.
    DataCacheHarness h;
};

// Takes one area through its life: first load, answer from memory, reload for another request,
// each failure in turn, growing old, and recovery. The steps build on each other. The failures
// need data that is already held, and the age is measured from the last successful load.
TEST_P(DataCacheAreas, FreshAnswersFromMemoryStaleOrOtherKeyReloadsFailureKeepsData)
{
    const AreaCase &area = GetParam();
    h.signIn();
    KVDataCache &cache = *h.cache;
    const auto calls = [&] { return countStartingWith(h, area.pathPrefix); };

    const KVDataCacheLoadResult first = await(area.load(cache, Policy::always, 0));
    ASSERT_EQ(first.response, Response::loaded) << "first load";
    EXPECT_FALSE(first.error);
    EXPECT_TRUE(cache.holdsResult(area.bit));
    ASSERT_TRUE(cache.lastRefresh(area.bit));
    // Nothing for this area was requested before, so the whole count belongs to the first load.
    EXPECT_EQ(calls(), area.callsPerLoad);
    if (area.readsFixture)
        area.readsFixture(cache);

    EXPECT_EQ(await(area.load(cache, Policy::ifExpired, 0)).response, Response::unchanged) << "fresh: from memory";
    EXPECT_EQ(calls(), area.callsPerLoad);

    // Only the request differs here; the clock has not moved. The count is a running total, so a
    // one-call area stands at 2 afterwards. From now on the data held belongs to variant 1.
    if (area.keyed) {
        EXPECT_EQ(await(area.load(cache, Policy::ifExpired, 1)).response, Response::loaded) << "another request";
        EXPECT_EQ(calls(), 2 * area.callsPerLoad);
    }

    const auto loadedAt = cache.lastRefresh(area.bit);
    for (std::size_t i = 0; i < area.failures.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "failure " << i);
        // Takes the place of the route registered before, so each round replaces the failure of
        // the last one. The route stays behind the session check like the one it replaces.
        h.server.addRoute(
            testserver::Method::Get, area.failingRoute, area.failures[i], testserver::TestServer::Access::Protected);
        // Uses the request stored last. With variant 0 a keyed area would see another request in
        // the ifExpired load below and go out again, instead of answering from memory.
        const KVDataCacheLoadResult failed = await(area.load(cache, Policy::always, area.keyed ? 1 : 0));
        EXPECT_EQ(failed.response, Response::failed);
        EXPECT_TRUE(failed.error) << "a failure says why";
        EXPECT_TRUE(cache.holdsResult(area.bit)) << "the earlier result stays";
        EXPECT_EQ(cache.lastRefresh(area.bit), loadedAt) << "and so does its date";
        EXPECT_TRUE(cache.lastRefreshError(area.bit));
        // Staleness depends on the date and the request, not on the last error. Without this, each
        // screen that asks would call a broken server again.
        EXPECT_EQ(await(area.load(cache, Policy::ifExpired, area.keyed ? 1 : 0)).response, Response::unchanged)
            << "a failure does not make the area stale";
    }

    // Dereferenced without a check, so an area in the table needs an age of its own.
    const int age = *KVDataCache::maximumAge(area.bit);
    // The comparison is strict. With the 300 seconds of the contacts, 300 after the load is still
    // fresh and 302, after the next move, is stale.
    h.advance(age);
    EXPECT_FALSE(cache.shouldPurgeExpiredCachedData(area.bit)) << "exactly the age is still fresh";
    h.advance(2);
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(area.bit)) << "stale";
    // The clock also drives the session. The reload is therefore tried only for ages up to 300
    // seconds; the security questions, with 3600, end at the check above.
    if (age <= 300) {
        h.server.clearRequests();
        // Puts the working route back before the reload, and the request log was cleared, so the
        // count below is that of this one load.
        area.restore(h.server);
        EXPECT_EQ(await(area.load(cache, Policy::ifExpired, area.keyed ? 1 : 0)).response, Response::loaded);
        EXPECT_EQ(calls(), area.callsPerLoad);
        EXPECT_FALSE(cache.lastRefreshError(area.bit)) << "a success clears the error";
    }
    if (!area.alertText.isEmpty()) {
        // The loads before the first failure succeeded and showed nothing, so the front entry
        // belongs to the first failure. Later failures may add more.
        ASSERT_FALSE(h.shownAlerts.empty());
        EXPECT_EQ(h.shownAlerts.front().first, u"Error"_s);
        EXPECT_EQ(h.shownAlerts.front().second, area.alertText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, DataCacheAreas, testing::ValuesIn(areaCases()), [](const auto &info) { return std::string(info.param.name); });

class KVDataCacheTest : public testing::Test {
protected:
    DataCacheHarness h;
};

TEST_F(KVDataCacheTest, TheGateLoadsOfflineOnlyWhenAskedToAlways)
{
    h.signIn();
    // Changes only what the cache believes about the network. The server still answers, which is
    // why the load with `always` below succeeds.
    h.reachable = false;
    const KVDataCacheLoadResult offline = await(h.cache->contactsLoadDataWithRefresh(Policy::ifExpired));
    EXPECT_EQ(offline.response, Response::unchanged) << "never loaded, but offline";
    EXPECT_FALSE(offline.error);
    // Needs signIn() to leave the request count at zero; the two later counts build on it.
    EXPECT_EQ(h.server.requestCount(), 0);
    EXPECT_EQ(await(h.cache->contactsLoadDataWithRefresh(Policy::always)).response, Response::loaded);
    // The value 7 is none of the policies. The gate must treat it as "do not load" and not fall
    // through to loading.
    EXPECT_EQ(await(h.cache->contactsLoadDataWithRefresh(static_cast<Policy>(7))).response, Response::unchanged);
    EXPECT_EQ(h.server.requestCount(), 1) << "an unknown policy sends nothing";

    // Preloads are always stale: ifExpired loads whenever reachable.
    h.reachable = true;
    EXPECT_EQ(await(h.cache->preloadsWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(await(h.cache->preloadsWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(h.countAt(u"/kv/rest/preload/employee/v2"_s), 2);
    ASSERT_TRUE(h.cache->preloadParser());
    EXPECT_EQ(h.cache->preloadParser()->preloadArray.size(), 2u);
}

TEST_F(KVDataCacheTest, StalenessOfTheMask)
{
    KVDataCache &cache = *h.cache;
    EXPECT_FALSE(cache.shouldPurgeExpiredCachedData(0)) << "an empty mask";
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(DataCacheKey::contacts)) << "never loaded";
    // So a mask with nothing but the messages bit never asks for a reload, even before the first
    // load.
    EXPECT_FALSE(cache.shouldPurgeExpiredCachedData(DataCacheKey::messages))
        << "messages are never stale by themselves";
    // Bits without an area are skipped. If they counted as never loaded, a mask containing one
    // would be stale for good.
    EXPECT_FALSE(cache.shouldPurgeExpiredCachedData(0x20 | 0x800000 | 0x1000000)) << "bits that name no area";
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(DataCacheKey::vxqAvailability));
    // Bit 40 alone is enough, so the area is found by overlap with its mask and not by equality.
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(std::uint64_t{1} << 40)) << "any bit from 31 up is the VXQ area";
    EXPECT_EQ(KVDataCache::maximumAge(DataCacheKey::securityQuestions), 3600);
    EXPECT_EQ(KVDataCache::maximumAge(DataCacheKey::contacts), 300);

    h.signIn();
    ASSERT_EQ(await(cache.contactsLoadDataWithRefresh(Policy::always)).response, Response::loaded);
    EXPECT_FALSE(cache.shouldPurgeExpiredCachedData(DataCacheKey::contacts));
    // The contacts are fresh at this point, so the preloads alone make the mask stale.
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(DataCacheKey::contacts | DataCacheKey::preloads));
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(DataCacheKey::contacts | DataCacheKey::roster))
        << "one stale area is enough";
    // The contacts' date now lies 60 seconds ahead of the clock. The age is negative and so not
    // above 300; setting the device's clock back does not cause a reload.
    h.advance(-60);
    EXPECT_FALSE(cache.shouldPurgeExpiredCachedData(DataCacheKey::contacts)) << "a date in the future is fresh";
}

TEST_F(KVDataCacheTest, ARejectedSessionIsAnsweredByTheRepeatOnly)
{
    h.signIn();
    // Runs the same check for both styles of service: one that reports inside an envelope and one
    // that reports by HTTP status.
    for (const bool envelope : {true, false}) {
        SCOPED_TRACE(envelope ? "envelope area" : "status area");
        h.server.clearRequests();
        // Makes the server turn down the next call for its access token. The client is expected to
        // renew the token and repeat the call, so the load sees only the second answer.
        h.expireAccessTokenForAFirstRejection();
        const QString path = envelope ? u"/kv/rest/contacts/getAllContactsBySchedule/"_s
                                      : u"/kv/rest/new/useravailability/availability"_s;
        const KVDataCacheLoadResult result
            = envelope ? await(h.cache->contactsLoadData()) : await(h.cache->availabilityLoad());
        EXPECT_EQ(result.response, Response::loaded);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(h.countAt(path), 2) << "the rejected call and its repeat";
    }
    EXPECT_TRUE(h.shownAlerts.empty());
}

// Every area whose load repeats after a rejected session: the repeat's answer is stored, and the rejected call
// is sent exactly once more (a load of two calls sends its first call again, then its second).
TEST_F(KVDataCacheTest, ModuleAreasLoadAfterARejectedSessionWithExactlyOneRepeat)
{
    h.signIn();
    // The names must match the table exactly. The comparison with `seen` at the end catches a
    // renamed row, which would otherwise be skipped in silence and leave its area untested.
    const std::set<std::string> repeating{"contacts", "laborDetail", "profilePreferences", "availability",
        "approvalManagers", "toDosAssignable", "punchEdits", "approvalRequests", "employeeSchedule", "roster",
        "workingNotWorking", "allRoles", "swappableShifts", "loginPreferences", "autoRequests", "toDos", "requests",
        "timeOff"};
    std::set<std::string> seen;
    for (const AreaCase &area : areaCases()) {
        if (!repeating.contains(area.name))
            continue;
        SCOPED_TRACE(area.name);
        seen.insert(area.name);
        h.expireAccessTokenForAFirstRejection();
        h.server.clearRequests();
        const KVDataCacheLoadResult result = await(area.load(*h.cache, Policy::always, 0));
        EXPECT_EQ(result.response, Response::loaded);
        EXPECT_FALSE(result.error);
        EXPECT_TRUE(h.cache->holdsResult(area.bit));
        EXPECT_FALSE(h.cache->lastRefreshError(area.bit));
        // One more than usual, not twice as many. For the contacts that is 1 + 1 = 2; for the
        // to-dos 2 + 1 = 3, since the first call goes out twice and the second one once.
        EXPECT_EQ(countStartingWith(h, area.pathPrefix), area.callsPerLoad + 1) << "the rejected call sent once more";
    }
    EXPECT_EQ(seen, repeating) << "every named area is in the table";
    EXPECT_TRUE(h.shownAlerts.empty()) << "a rejected session shows nothing";
}

// A refusal whose envelope carries no text is still told: "Error" without a message, recorded as
// "alert_message", by every area that shows the server's refusals.
TEST_F(KVDataCacheTest, ARefusalWithoutTheServersTextIsStillToldAndRecordedWithoutAMessage)
{
    h.signIn();
    // Labor detail by day and time off are in this set as well as in the table with a text of
    // their own, so both forms of the refusal are covered for them.
    const std::set<std::string> named{"contacts", "laborDetail", "laborDetailByDay", "timeOff"};
    std::set<std::string> seen;
    for (const AreaCase &area : areaCases()) {
        if (!named.count(area.name))
            continue;
        SCOPED_TRACE(area.name);
        seen.insert(area.name);
        // Emptied for each area, because the checks below expect exactly one alert and one event
        // from this refusal alone.
        h.shownAlerts.clear();
        h.tracked.clear();
        h.server.addRoute(testserver::Method::Get, area.failingRoute, failedEnvelope(QString()),
            testserver::TestServer::Access::Protected);
        const KVDataCacheLoadResult result = await(area.load(*h.cache, Policy::always, 0));
        EXPECT_EQ(result.response, Response::failed);
        EXPECT_TRUE(result.error) << "the load fails whether or not it is shown";
        ASSERT_EQ(h.shownAlerts.size(), 1u);
        // The alert's message is an empty string. The words `alert_message` belong to the recorded
        // event and must not reach the user.
        EXPECT_EQ(h.shownAlerts[0], std::make_pair(u"Error"_s, QString()));
        ASSERT_EQ(h.tracked.size(), 1u);
        EXPECT_EQ(h.tracked[0].first, u"view_item"_s);
        EXPECT_EQ(h.tracked[0].second.value(u"select_content"_s), u"Error"_s);
        EXPECT_EQ(h.tracked[0].second.value(u"item_name"_s), u"alert_message"_s);
        // Gives the area its working route back, so that the refusal does not last into the
        // following rounds.
        area.restore(h.server);
    }
    EXPECT_EQ(seen, named) << "every named area is in the table";
}

// First clears the mask one bit at a time, then loads everything again and purges with the full
// mask. The two halves differ in their side effects: a single bit empties just its area, while the
// full mask also tells the observers, empties the log-book cache and purges the schedule.
TEST_F(KVDataCacheTest, EveryBitPurgesItsOwnAreaAndPurgeAllLeavesNothing)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    std::vector<std::uint64_t> loadedBits;
    for (const AreaCase &area : areaCases()) {
        ASSERT_EQ(await(area.load(cache, Policy::always, 0)).response, Response::loaded) << area.name;
        // Holds the VXQ mask twice, because two rows share it; the checks are simply repeated for
        // it.
        loadedBits.push_back(area.bit);
    }
    // Fills the log-book cache, which is a separate object, so that the walk can prove that single
    // bits leave it alone.
    ASSERT_EQ(await(cache.qtlDataCache().taskListsForDate(std::nullopt, Policy::always)).response, Response::loaded);

    // Walk every bit of the mask: each purge empties its own area and no other.
    for (int bitIndex = 0; bitIndex < 64; ++bitIndex) {
        const std::uint64_t bit = std::uint64_t{1} << bitIndex;
        cache.purgeCachedData(bit);
        // All areas are checked after each bit, also those purged earlier and those still to come.
        // `bit | (bit - 1)` is the set of bits walked so far: at index 3 it is 8 | 7 = 15, so an
        // area counts as purged if it has one of the bits 0 to 3.
        for (const std::uint64_t loaded : loadedBits) {
            // Purged once any of its bits has been walked (the VXQ area is every bit from 31 up).
            const bool purged = (loaded & (bit | (bit - 1))) != 0;
            // The time-off approvals list shares its date with the requests for approval (bit 0).
            const bool datePurged = purged || loaded == DataCacheKey::approvals;
            EXPECT_EQ(cache.holdsResult(loaded), !purged) << "area " << loaded << " after bit " << bitIndex;
            EXPECT_EQ(cache.lastRefresh(loaded).has_value(), !datePurged)
                << "area " << loaded << " after bit " << bitIndex;
            // Staleness follows the date, not the result. After bit 0 the time-off approvals are
            // still held, yet they count as stale because their shared date is gone.
            EXPECT_EQ(cache.shouldPurgeExpiredCachedData(loaded), datePurged);
        }
    }
    EXPECT_TRUE(h.cleanedNotifications.empty()) << "single bits tell nobody";
    EXPECT_TRUE(cache.qtlDataCache().taskListLists()) << "nor purge the log-book cache";
    EXPECT_EQ(h.schedulePurges, 0);

    for (const AreaCase &area : areaCases())
        ASSERT_EQ(await(area.load(cache, Policy::always, 0)).response, Response::loaded) << area.name;
    KVQTLDataCache &qtl = cache.qtlDataCache();
    // Each part of the log-book cache is filled before the purge; otherwise the checks for empty
    // values below would pass without proving anything.
    ASSERT_EQ(await(qtl.dashboardLoadWithRefresh(Policy::always)).response, Response::loaded);
    ASSERT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 1, 7, Policy::always)).response, Response::loaded);
    ASSERT_EQ(await(qtl.libraryDocumentsLoadWithRefresh(Policy::always)).response, Response::loaded);
    ASSERT_EQ(await(qtl.libraryCategoriesLoad()).response, Response::loaded);
    ASSERT_TRUE(await(qtl.taskListFollowUps(Policy::always)));
    // Here the cache must recognise the full mask as such, which is what triggers the extra steps
    // a single bit does not.
    cache.purgeCachedData(DataCacheKey::all);
    for (const std::uint64_t loaded : loadedBits) {
        EXPECT_FALSE(cache.holdsResult(loaded)) << loaded;
        EXPECT_FALSE(cache.lastRefresh(loaded)) << loaded;
    }
    // One notification for the whole purge, not one per area. Its object is the cache itself, so
    // observers can tell whose data was cleared.
    ASSERT_EQ(h.cleanedNotifications.size(), 1u);
    EXPECT_EQ(h.cleanedNotifications.front().object, h.cache.get());
    EXPECT_TRUE(h.cleanedNotifications.front().userInfo.isEmpty());
    EXPECT_FALSE(qtl.taskListLists());
    EXPECT_TRUE(qtl.employees().empty());
    EXPECT_FALSE(qtl.dashboardInfo());
    EXPECT_FALSE(qtl.eventsCalendarEvents());
    EXPECT_FALSE(qtl.libraryDocuments());
    EXPECT_FALSE(qtl.libraryCategories());
    EXPECT_FALSE(qtl.followUpsList());
    // The dates must go along with the data. A date left behind would make an emptied part look
    // fresh, and ifExpired would not load it again.
    for (const std::uint64_t bit : {QTLDataCacheKey::dashboard, QTLDataCacheKey::eventsCalendar,
             QTLDataCacheKey::followUps, QTLDataCacheKey::library, QTLDataCacheKey::taskList})
        EXPECT_FALSE(qtl.lastRefresh(bit)) << bit;
    // The schedule was untouched during the walk, so this single purge comes from the full mask.
    EXPECT_EQ(h.schedulePurges, 1);
}

TEST_F(KVDataCacheTest, APurgeKeepsWhatItsBitLeavesInPlace)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    h.expireAccessToken();
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/new/useravailability/availability"_s, failWithStatus(500),
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(cache.availabilityLoad()).response, Response::failed);
    // An area can carry an error without having held data: this first load failed, and there is no
    // date beside the error.
    ASSERT_TRUE(cache.lastRefreshError(DataCacheKey::availability));
    cache.purgeCachedData(DataCacheKey::availability);
    EXPECT_FALSE(cache.lastRefreshError(DataCacheKey::availability)) << "a purge clears the area's error";

    // The two approval areas keep one date, and the VXQ area is every bit from 31 up.
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(DataCacheKey::approvals));
    // This mask has many bits set, but it is not the full mask. "Purge everything" must be told by
    // the complete value; a test for overlap would clear and announce far too much here.
    cache.purgeCachedData(DataCacheKey::vxqAvailability);
    EXPECT_TRUE(h.cleanedNotifications.empty()) << "the VXQ mask is not the purge of everything";
}

TEST_F(KVDataCacheTest, ContactsAnswerSchedulesAndTheProfileKeepsItsRecordOnAnEmptyAnswer)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // No answer at all stands for both "contacts not loaded" and "unknown contact", as with 99
    // below. A caller cannot tell the two apart from this result.
    EXPECT_FALSE(cache.contactsSchedulesForContactID(u"17"_s)) << "nothing loaded";
    ASSERT_EQ(await(cache.contactsLoadData()).response, Response::loaded);
    EXPECT_EQ(cache.contactsSchedulesForContactID(u"17"_s), QStringList({u"Bar"_s, u"Kitchen"_s}));
    EXPECT_FALSE(cache.contactsSchedulesForContactID(u"99"_s));

    ASSERT_EQ(await(cache.userProfileLoad()).response, Response::loaded);
    const auto profile = cache.userProfileUserProfile();
    // Makes sure a profile is held before the empty answer arrives, otherwise keeping it would
    // prove nothing.
    ASSERT_TRUE(profile);
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/new/userprofile/profile"_s, answerEmpty(),
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(cache.userProfileLoad()).response, Response::failed);
    EXPECT_TRUE(cache.userProfileUserProfile()) << "an empty 200 does not clear the stored profile";
}

TEST_F(KVDataCacheTest, TheLoadedProfilesEmailBecomesTheSessions)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    // Taken before the load and compared after it, so that the test cannot pass because the
    // session had the new address from the start.
    const QString before = h.context.authorization->userEmail().value_or(QString());
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/profile"_s,
        [](const testserver::Request &) {
            return testserver::Response::json(QJsonObject{
                {u"employeeId"_s, 6}, {u"firstName"_s, u"Ann"_s}, {u"email"_s, u"ann.new@harbour.example"_s}});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_EQ(await(cache.userProfileLoad()).response, Response::loaded);
    EXPECT_NE(before, u"ann.new@harbour.example"_s);
    // The load has an effect outside the cache: the session's address is replaced by the one in
    // the profile. Whoever changes the profile load has to keep this step, and keep it to
    // successful loads.
    EXPECT_EQ(h.context.authorization->userEmail(), u"ann.new@harbour.example"_s);

    h.server.addRoute(testserver::Method::Get, u"/kv/rest/new/userprofile/profile"_s, failWithStatus(500),
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(cache.userProfileLoad()).response, Response::failed);
    EXPECT_EQ(h.context.authorization->userEmail(), u"ann.new@harbour.example"_s) << "a failed load changes nothing";
}

TEST_F(KVDataCacheTest, RequestSetsWithFailedBlockedRangesAreShownButTheAreaStaysStale)
{
    // This user's store works with blocked ranges, so the load makes a second call for them. For
    // the default user that call is not sent.
    h.signIn(u"rita.ranges"_s, u"Dock-2030"_s);
    KVDataCache &cache = *h.cache;
    const QString blockedRanges = u"/kv/rest/timeoff/range/client-blocked-range"_s;
    h.server.addRoute(
        testserver::Method::Get, blockedRanges, failWithStatus(500), testserver::TestServer::Access::Protected);
    // The two calls end differently: the list is stored, the ranges fail, and the load as a whole
    // reports failure. A caller must not conclude from `failed` that there is nothing to show.
    const KVDataCacheLoadResult first = await(cache.requestsAndTimeOffLoadWithRefresh(Policy::ifExpired));
    EXPECT_EQ(first.response, Response::failed);
    EXPECT_TRUE(first.error);
    EXPECT_TRUE(cache.requestsList()) << "the list that did load is shown";
    EXPECT_FALSE(cache.rangedBlockedDays());
    EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(DataCacheKey::requestsAndTimeOff))
        << "an incomplete load is not fresh";

    // Puts both routes back. No purge and no clock move is needed before the next load, since the
    // failed one left the area stale.
    testserver::registerTimeOffRequestRoutes(h.server);
    h.server.clearRequests();
    EXPECT_EQ(await(cache.requestsAndTimeOffLoadWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(h.countAt(u"/kv/rest/timeoff/requests/list"_s), 1);
    EXPECT_EQ(h.countAt(blockedRanges), 1);
    EXPECT_TRUE(cache.rangedBlockedDays());
    EXPECT_FALSE(cache.lastRefreshError(DataCacheKey::requestsAndTimeOff));

    cache.purgeCachedData(DataCacheKey::requestsAndTimeOff);
    EXPECT_FALSE(cache.requestsList());
    // The ranges lie outside what this bit clears, although the same load fetches them. Only the
    // full purge removes them.
    EXPECT_TRUE(cache.rangedBlockedDays()) << "the blocked ranges stay until the next load asks again";
    cache.purgeCachedData(DataCacheKey::all);
    EXPECT_FALSE(cache.rangedBlockedDays()) << "another store's ranges go with a store switch";
}

TEST_F(KVDataCacheTest, SecurityAnswersAreNamedByTheQuestionsAndOutliveAFailedCallAndTheQuestionsPurge)
{
    h.signIn();
    KVDataCache &cache = *h.cache;
    const QString answersPath = u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_s;
    const QString questionsPath = u"/kv/rest/new/userprofile/securityQuestions"_s;
    ASSERT_EQ(await(cache.securityQuestionsLoad()).response, Response::loaded);
    const auto answers = cache.userProfileSecurityQuestionsAnswers();
    ASSERT_TRUE(answers);
    ASSERT_EQ(answers->size(), 2u);
    // The question's text is filled in from the list of questions, so the answers are complete
    // only when both calls have been read.
    EXPECT_EQ((*answers)[0].securityQuestion, u"What was the name of your first pet?"_s);
    EXPECT_EQ((*answers)[1].securityQuestion, u"What is your favourite dish?"_s);

    // The questions decide the load: a failed answers call keeps the answers held, still named.
    h.server.addRoute(
        testserver::Method::Get, answersPath, failWithStatus(500), testserver::TestServer::Access::Protected);
    // The area's outcome is that of the questions alone. A failed answers call is not reported
    // here; the sign of it is that the answers held are the earlier ones.
    EXPECT_EQ(await(cache.securityQuestionsLoad()).response, Response::loaded);
    ASSERT_TRUE(cache.userProfileSecurityQuestionsAnswers());
    EXPECT_EQ(cache.userProfileSecurityQuestionsAnswers()->size(), 2u);
    EXPECT_EQ(cache.userProfileSecurityQuestionsAnswers()->front().securityQuestion,
        u"What was the name of your first pet?"_s);

    // Failed questions fail the load, and the answers read before them stay.
    h.server.addRoute(
        testserver::Method::Get, questionsPath, failWithStatus(503), testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(cache.securityQuestionsLoad()).response, Response::failed);
    EXPECT_TRUE(cache.lastRefreshError(DataCacheKey::securityQuestions));
    ASSERT_TRUE(cache.userProfileSecurityQuestionsAnswers());

    cache.purgeCachedData(DataCacheKey::securityQuestions);
    EXPECT_FALSE(cache.userProfileSecurityQuestions());
    EXPECT_TRUE(cache.userProfileSecurityQuestionsAnswers()) << "a purge of the questions keeps the answers";

    // An empty answer is no answers: what was held goes.
    testserver::registerSecurityQuestionRoutes(h.server);
    // Has to come after the registration above, which would otherwise put the fixture's answers
    // back in place of this empty one.
    h.server.addRoute(testserver::Method::Get, answersPath, answerEmpty(), testserver::TestServer::Access::Protected);
    // The purge of the questions removed the date, so ifExpired goes out although the clock stands
    // still.
    EXPECT_EQ(await(cache.securityQuestionsLoadWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_TRUE(cache.userProfileSecurityQuestions());
    // An empty 200 is a statement of the server and clears the answers, whereas the 500 earlier
    // was no statement and kept them.
    EXPECT_FALSE(cache.userProfileSecurityQuestionsAnswers());

    // A sign-out (the purge of everything) leaves the next user no one's answers.
    testserver::registerSecurityQuestionRoutes(h.server);
    ASSERT_EQ(await(cache.securityQuestionsLoad()).response, Response::loaded);
    ASSERT_TRUE(cache.userProfileSecurityQuestionsAnswers());
    // The bit of the questions leaves the answers in place, as shown above, so the full mask has
    // to clear them in a step of its own.
    cache.purgeCachedData(DataCacheKey::all);
    EXPECT_FALSE(cache.userProfileSecurityQuestionsAnswers());
}

TEST_F(KVDataCacheTest, TheSharedCacheIsFoundAndPurgedFromAnyThread)
{
    h.signIn();
    ASSERT_EQ(await(h.cache->contactsLoadData()).response, Response::loaded);
    // Holds only if no earlier test in the process left an instance behind, which is why this test
    // clears its own at the end.
    EXPECT_THROW((void)KVDataCache::sharedInstance(), std::logic_error) << "nothing before the graph sets it";
    KVDataCache::setSharedInstance(h.cache.get());
    KVDataCache *seen = nullptr;
    // The lambda writes `seen` by reference from the other thread. That is in order because wait()
    // returns only after the thread has ended, and `seen` is not read before.
    QThread *worker = QThread::create([&] {
        seen = &KVDataCache::sharedInstance();
        seen->purgeCachedData(DataCacheKey::all);
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(seen, h.cache.get());
    // The data is gone as soon as the purge returns, before the main event loop has run.
    EXPECT_FALSE(h.cache->contactsParser());
    // The notification was queued for the main thread by the worker and is delivered only when
    // events are processed; without this call the count below would be 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(h.cleanedNotifications.size(), 1u) << "delivered on the main thread";
    EXPECT_EQ(h.schedulePurges, 1);
    // The address is not that of a cache and must not be used as one. The call has to refuse
    // before touching it, because an instance is already set.
    EXPECT_THROW(KVDataCache::setSharedInstance(reinterpret_cast<KVDataCache *>(&seen)), std::logic_error)
        << "set once";
    // The harness and its cache end with this test; a shared pointer left in place would dangle.
    KVDataCache::clearSharedInstance(h.cache.get());
}

TEST(KVDataCacheCommonTest, AlertsRecordTheirEventAndMessagesAreCut)
{
    // A message of 250 characters is cut to 200, while a shorter one passes unchanged.
    EXPECT_EQ(KVDataCacheCommon::formatAlertMessage(QString(250, u'x')).size(), 200);
    EXPECT_EQ(KVDataCacheCommon::formatAlertMessage(u"twenty characters!!!"_s), u"twenty characters!!!"_s);

    const auto alerts = std::make_shared<RecordingDataCacheEnvironment>();
    const KVDataCacheCommon common(alerts);
    // Without a title the event falls back to `error_alert`, and without a message, in the next
    // call, to `alert_message`. The two fallbacks are independent, and the alert is shown in both
    // cases.
    common.alertUserTitle(std::nullopt, u"Store closed"_s);
    common.alertUserTitle(u"Oops"_s, std::nullopt);
    auto &events = alerts->tracked;
    ASSERT_EQ(events.size(), 2u);
    for (const auto &event : events)
        EXPECT_EQ(event.first, u"view_item"_s);
    EXPECT_EQ(events[0].second[u"select_content"_s], u"error_alert"_s);
    EXPECT_EQ(events[0].second[u"item_name"_s], u"Store closed"_s);
    EXPECT_EQ(events[1].second[u"select_content"_s], u"Oops"_s);
    EXPECT_EQ(events[1].second[u"item_name"_s], u"alert_message"_s);
    EXPECT_EQ(alerts->shownAlerts.size(), 2u);
}

// The weekly availability and its managers: a transfer that fails is shown to the user through the one
// alert routine, a refusal of the server is not, and what was loaded stays either way.
TEST_F(KVDataCacheTest, AFailedTransferOfTheWeeklyAvailabilityOrItsManagersIsShownARefusalIsNot)
{
    h.signIn();
    // The variant is ignored by both loads; it is there only so that the common Load type fits.
    const std::vector<std::pair<QString, Load>> areas{
        {u"/kv/rest/new/useravailability/availability"_s,
            [](KVDataCache &c, Policy p, int) { return c.availabilityLoadWithRefresh(p); }},
        {u"/kv/rest/new/useravailability/approvalManagers"_s,
            [](KVDataCache &c, Policy p, int) { return c.availabilityApprovalManagersLoadWithRefresh(p); }},
    };
    for (const auto &[path, load] : areas) {
        SCOPED_TRACE(path.toStdString());
        // Registers both paths again at the start of a round, so each area is loaded from working
        // routes before its own is broken.
        testserver::registerAvailabilityRoutes(h.server);
        ASSERT_EQ(await(load(*h.cache, Policy::always, 0)).response, Response::loaded);
        const bool heldBefore = h.cache->availability().has_value() || !h.cache->approvalManagers().empty();
        h.shownAlerts.clear();
        h.tracked.clear();

        // An answer that cannot be decoded breaks the transfer itself.
        h.server.addRoute(
            testserver::Method::Get, path,
            [](const testserver::Request &) {
                return testserver::Response::rawJson("this is not gzip").setHeader("Content-Encoding", "gzip");
            },
            testserver::TestServer::Access::Protected);
        const KVDataCacheLoadResult broken = await(load(*h.cache, Policy::always, 0));
        EXPECT_EQ(broken.response, Response::failed);
        ASSERT_EQ(h.shownAlerts.size(), 1u) << "the failed transfer is shown";
        // Only the presence of a title and a text is checked, since the wording of a transfer
        // error is not fixed by the server.
        EXPECT_FALSE(h.shownAlerts[0].first.isEmpty());
        EXPECT_FALSE(h.shownAlerts[0].second.isEmpty());
        ASSERT_EQ(h.tracked.size(), 1u);
        EXPECT_EQ(h.tracked[0].first, u"view_item"_s);
        EXPECT_EQ(heldBefore, h.cache->availability().has_value() || !h.cache->approvalManagers().empty())
            << "the earlier result stays";

        h.server.addRoute(
            testserver::Method::Get, path,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"Availability is down"_s);
            },
            testserver::TestServer::Access::Protected);
        EXPECT_EQ(await(load(*h.cache, Policy::always, 0)).response, Response::failed);
        // The list was not cleared after the broken transfer, so a count that is still 1 means the
        // refusal added nothing.
        EXPECT_EQ(h.shownAlerts.size(), 1u) << "the server's refusal shows nothing";
    }
}

TEST_F(KVDataCacheTest, AFailedTransferOfTheAvatarsOrTheNotificationSwitchesIsShownAndKeepsWhatIsHeld)
{
    h.signIn();
    testserver::registerUserProfileRoutes(h.server);
    // A path with its protection and its load. The access is kept per path because the replacement
    // route must match the one it stands for: the avatars are served without a session, the
    // switches only with one.
    struct Case {
        QString path;
        testserver::TestServer::Access access;
        Load load;
    };
    const std::vector<Case> cases{
        {u"/kv/rest/new/userprofile/premadeAvatarImages"_s, testserver::TestServer::Access::Open,
            [](KVDataCache &c, Policy p, int) { return c.premadeAvatarsLoadWithRefresh(p); }},
        {u"/kv/rest/auth/pushPreferences/"_s, testserver::TestServer::Access::Protected,
            [](KVDataCache &c, Policy p, int) { return c.authLoadPreferencesWithRefresh(p); }},
    };
    for (const Case &area : cases) {
        SCOPED_TRACE(area.path.toStdString());
        ASSERT_EQ(await(area.load(*h.cache, Policy::always, 0)).response, Response::loaded);
        // Both values are noted in each round although a round loads one area. This also shows
        // that a failure in one area leaves the other alone.
        const auto avatarsBefore = h.cache->userProfilePremadeAvatars();
        const auto switchesBefore = h.cache->authPreferences();
        ASSERT_TRUE(avatarsBefore || switchesBefore);
        h.shownAlerts.clear();
        h.tracked.clear();

        // An answer that cannot be decoded breaks the transfer itself.
        h.server.addRoute(
            testserver::Method::Get, area.path,
            [](const testserver::Request &) {
                return testserver::Response::rawJson("this is not gzip").setHeader("Content-Encoding", "gzip");
            },
            area.access);
        // After 301 seconds both areas are stale, so the failing load goes through the gate with
        // ifExpired instead of being forced with `always`.
        h.advance(301);
        EXPECT_EQ(await(area.load(*h.cache, Policy::ifExpired, 0)).response, Response::failed);
        ASSERT_EQ(h.shownAlerts.size(), 1u) << "the failed transfer is shown, once";
        EXPECT_EQ(h.shownAlerts[0].first, u"Error"_s);
        EXPECT_FALSE(h.shownAlerts[0].second.isEmpty());
        ASSERT_EQ(h.tracked.size(), 1u);
        EXPECT_EQ(h.tracked[0].first, u"view_item"_s);
        EXPECT_EQ(h.cache->userProfilePremadeAvatars(), avatarsBefore) << "the earlier result stays";
        EXPECT_EQ(h.cache->authPreferences(), switchesBefore) << "the earlier result stays";
    }

    // An empty answer fails quietly.
    h.shownAlerts.clear();
    // The transfer works here and merely carries no body. That is why it counts as a failed load
    // without an alert, unlike the broken transfers above.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/auth/pushPreferences/"_s,
        [](const testserver::Request &) { return testserver::Response(200, QByteArray(), "text/xml"); },
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(h.cache->authLoadPreferences()).response, Response::failed);
    EXPECT_TRUE(h.shownAlerts.empty());
}

// The policy test the gate and the terms' accept share: always goes out, ifExpired only when the area is
// stale and (unless it loads even offline) the server reachable, any other policy never. The terms belong to
// the preloads, which are never fresh.
TEST_F(KVDataCacheTest, EveryGatedLoadSharesOnePolicyTest)
{
    using Gated = std::function<QCoro::Task<KVDataCacheLoadResult>(KVDataCache &, Policy)>;
    // One line of the decision table: the policy, whether the network seems reachable and whether
    // the area was loaded a moment ago, against whether a request must go out.
    struct Case {
        const char *name;
        Gated load;
        QString path;
        Policy policy;
        bool reachable;
        bool loadedJustBefore;
        bool goesOut;
    };
    // Stands for the usual loads, which need a reachable server under ifExpired.
    const Gated contacts = [](KVDataCache &c, Policy p) { return c.contactsLoadDataWithRefresh(p); };
    // Stands for the loads that go out even offline. Being fresh still holds them back; only the
    // question of reachability is dropped.
    const Gated punchEdits = [](KVDataCache &c, Policy p) { return c.loadPunchEditsWithRefresh(p); };
    // Not a load in the narrow sense, since it accepts the terms, but it goes through the same
    // test. It goes out again right after a success, because its area has no fresh state.
    const Gated terms = [](KVDataCache &c, Policy p) { return c.userProfilePreloadAcceptWithRefresh(p); };
    const QString contactsPath = u"/kv/rest/contacts/getAllContactsBySchedule/"_s;
    const QString punchEditsPath = u"/kv/rest/new/userpunch/punchedits"_s;
    const QString termsPath = u"/kv/rest/new/userprofile/preload/accept"_s;
    const Policy unknown = static_cast<Policy>(7);
    const Case cases[] = {
        {"always, offline and fresh", contacts, contactsPath, Policy::always, false, true, true},
        {"stale and reachable", contacts, contactsPath, Policy::ifExpired, true, false, true},
        {"stale but offline", contacts, contactsPath, Policy::ifExpired, false, false, false},
        {"fresh", contacts, contactsPath, Policy::ifExpired, true, true, false},
        {"an unknown policy", contacts, contactsPath, unknown, true, false, false},
        {"stale and offline, loading even offline", punchEdits, punchEditsPath, Policy::ifExpired, false, false, true},
        {"fresh, loading even offline", punchEdits, punchEditsPath, Policy::ifExpired, false, true, false},
        {"the terms right after asking", terms, termsPath, Policy::ifExpired, true, true, true},
        {"the terms offline", terms, termsPath, Policy::ifExpired, false, false, false},
        {"the terms always, offline", terms, termsPath, Policy::always, false, false, true},
        {"the terms under an unknown policy", terms, termsPath, unknown, true, false, false},
    };
    h.signIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.reachable = true;
        // Wipes what the previous case stored, so that an area is fresh only if the next step
        // loads it.
        h.cache->purgeCachedData(DataCacheKey::all);
        if (c.loadedJustBefore)
            ASSERT_EQ(await(c.load(*h.cache, Policy::always)).response, Response::loaded);
        // Set after the preparation and not before, so that the load above and the one under test
        // each meet the intended state.
        h.reachable = c.reachable;
        h.server.clearRequests();
        const KVDataCacheLoadResult result = await(c.load(*h.cache, c.policy));
        // A load held back reports `unchanged`, not `failed`. The request count proves in addition
        // that nothing was sent in that case.
        EXPECT_EQ(result.response, c.goesOut ? Response::loaded : Response::unchanged);
        EXPECT_EQ(h.countAt(c.path), c.goesOut ? 1 : 0);
    }
}

// A load that keeps two records of one bit stores both in one step with its outcome: the request sets are
// shown whenever they read, the blocked ranges only when asked and read, and the area is fresh only when
// both did.
TEST(KVDataCacheAreaTest, TheRequestSetsAndTheirBlockedRangesAreKeptInOneStepWithTheOutcome)
{
    // The optional handlers replace a route when set; nullopt keeps the server's own answer.
    // `newList` says whether the list held afterwards is another one than before, `rangesHeld`
    // whether ranges are there at the end for a store that has them.
    struct Case {
        const char *name;
        bool withRanges;
        std::optional<testserver::Handler> list;
        std::optional<testserver::Handler> ranges;
        Response response;
        bool newList;
        bool rangesHeld;
    };
    const QString listPath = u"/kv/rest/timeoff/requests/list"_s;
    const QString rangesPath = u"/kv/rest/timeoff/range/client-blocked-range"_s;
    const Case cases[] = {
        {"both read", true, std::nullopt, std::nullopt, Response::loaded, true, true},
        {"the ranges fail", true, std::nullopt, failWithStatus(500), Response::failed, true, false},
        {"the ranges are no list", true, std::nullopt, answerNotJson(), Response::failed, true, false},
        {"a store without ranges", false, std::nullopt, std::nullopt, Response::loaded, true, false},
        {"the list fails", true, failWithStatus(500), std::nullopt, Response::failed, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case, because the replaced routes and the moved clock would spoil
        // the next one.
        DataCacheHarness h;
        if (c.withRanges)
            h.signIn(u"rita.ranges"_s, u"Dock-2030"_s);
        else
            h.signIn();
        KVDataCache &cache = *h.cache;
        // What an earlier complete load left, an hour ago.
        ASSERT_EQ(await(cache.requestsAndTimeOffLoad()).response, Response::loaded);
        const auto listBefore = cache.requestsList();
        const bool rangesBefore = cache.rangedBlockedDays().has_value();
        const auto loadedAt = cache.lastRefresh(DataCacheKey::requestsAndTimeOff);
        // An hour makes the area stale, so ifExpired below really loads. Without it the complete
        // first load would answer from memory.
        h.advance(3600);
        if (c.list)
            h.server.addRoute(testserver::Method::Get, listPath, *c.list, testserver::TestServer::Access::Protected);
        if (c.ranges)
            h.server.addRoute(
                testserver::Method::Get, rangesPath, *c.ranges, testserver::TestServer::Access::Protected);
        h.server.clearRequests();

        const KVDataCacheLoadResult result = await(cache.requestsAndTimeOffLoadWithRefresh(Policy::ifExpired));
        EXPECT_EQ(result.response, c.response);
        ASSERT_TRUE(cache.requestsList());
        // Reading the same fixture again must count as a new list, so this asks whether the stored
        // list was replaced and not whether its content differs.
        EXPECT_EQ(cache.requestsList() != listBefore, c.newList) << "a failed list keeps the one held";
        // The ranges are asked for only after the list was read: when the list fails, their count
        // is 0 even for a store that has them.
        EXPECT_EQ(h.countAt(rangesPath), c.withRanges && c.newList ? 1 : 0);
        // Failed ranges are dropped and not kept from the earlier load, so a new list is never
        // shown with old ranges. If the list itself fails, nothing is replaced and the earlier
        // ranges stay with the earlier list.
        EXPECT_EQ(cache.rangedBlockedDays().has_value(), c.withRanges ? c.rangesHeld : rangesBefore);
        const bool fresh = c.response == Response::loaded;
        EXPECT_EQ(cache.lastRefreshError(DataCacheKey::requestsAndTimeOff) != nullptr, !fresh);
        EXPECT_EQ(cache.shouldPurgeExpiredCachedData(DataCacheKey::requestsAndTimeOff), !fresh)
            << "an incomplete load is asked again";
        // The date stays that of the complete load an hour ago, which is what keeps the area
        // stale.
        if (!fresh)
            EXPECT_EQ(cache.lastRefresh(DataCacheKey::requestsAndTimeOff), loadedAt) << "and keeps its date";
    }
}

// The schedule's load hands its outcome on: the auto pick-ups' error follows it (cleared by a success, the
// pick-ups' own list and date untouched), and only a stored schedule is announced, with it.
TEST(KVDataCacheAreaTest, TheScheduleHandsItsOutcomeToTheAutoPickUpsAndAnnouncesWhatItStored)
{
    // `schedule` replaces the schedule's route when set. `pickUpsFailedBefore` decides whether the
    // auto pick-ups already carry an error when the schedule is loaded.
    struct Case {
        const char *name;
        std::optional<testserver::Handler> schedule;
        bool pickUpsFailedBefore;
        Response response;
    };
    const Case cases[] = {
        {"loaded, the pick-ups' failure cleared", std::nullopt, true, Response::loaded},
        {"loaded", std::nullopt, false, Response::loaded},
        {"refused", failedEnvelope(u"No schedule"_s), false, Response::failed},
        {"a server error after a failure", failWithStatus(500), true, Response::failed},
    };
    const QString scheduleRoute = u"/kv/rest/shift/emp4/{start}/{end}/"_s;
    const QString pickUpsPath = u"/kv/rest/autorequests/"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataCacheHarness h;
        h.signIn();
        KVDataCache &cache = *h.cache;
        // Loaded first, so there is a list and a date that the schedule's load could wrongly
        // change.
        ASSERT_EQ(await(cache.autoRequestLoadData()).response, Response::loaded);
        const auto pickUps = cache.autoRequestParser();
        const auto pickUpsAt = cache.lastRefresh(DataCacheKey::autoRequests);
        // Leaves an error on the pick-ups while their list and date stay. A schedule that loads
        // has to clear it, although the pick-ups themselves are not asked again.
        if (c.pickUpsFailedBefore) {
            h.server.addRoute(
                testserver::Method::Get, pickUpsPath, failWithStatus(500), testserver::TestServer::Access::Protected);
            ASSERT_EQ(await(cache.autoRequestLoadData()).response, Response::failed);
        }
        std::vector<Notification> announced;
        h.center.observe(u"updateSchedule"_s, &h.center, [&](const Notification &n) { announced.push_back(n); });
        if (c.schedule)
            h.server.addRoute(
                testserver::Method::Get, scheduleRoute, *c.schedule, testserver::TestServer::Access::Protected);

        const QDate day(2025, 3, 7);
        EXPECT_EQ(await(cache.shiftEmpLoadData(day, day)).response, c.response);
        const bool loaded = c.response == Response::loaded;
        // The pick-ups' error mirrors the schedule's outcome and not their own last call: in the
        // case "refused" they had loaded without trouble and still carry an error afterwards.
        EXPECT_EQ(cache.lastRefreshError(DataCacheKey::autoRequests) != nullptr, !loaded);
        EXPECT_EQ(cache.autoRequestParser(), pickUps);
        EXPECT_EQ(cache.lastRefresh(DataCacheKey::autoRequests), pickUpsAt);
        // Counted as exactly one or none: a failed schedule must not be announced, because
        // observers would then read the earlier one as new.
        ASSERT_EQ(announced.size(), loaded ? 1u : 0u);
        if (loaded) {
            EXPECT_EQ(announced[0].object, h.cache.get());
            // The notification carries the very object the cache has just stored, so an observer
            // and a reader of the cache work on the same schedule.
            EXPECT_EQ(announced[0].userInfo.value(u"schedule"_s).value<std::shared_ptr<const older::Schedule>>(),
                cache.shiftEmpParser());
        }
    }
}

// The state both caches keep of an area: stale when never stored, older than its age (strictly), or asked for
// another request; a load that stores is fresh for its request and clears the last error.
TEST(DataCacheAreaStateTest, StaleByDateAgeAndRequest)
{
    // `secondsSince` is the time between storing and asking. Without `asked` the request is not
    // compared, as for areas that have only one.
    struct Case {
        const char *name;
        bool stored;
        double secondsSince;
        std::optional<QString> asked;
        bool stale;
    };
    const Case cases[] = {
        {"never stored", false, 0, std::nullopt, true},
        {"just stored", true, 0, std::nullopt, false},
        {"exactly the age", true, 30, std::nullopt, false},
        {"past the age", true, 31, std::nullopt, true},
        {"the same request", true, 10, u"3.7.2025"_s, false},
        {"another request", true, 10, u"3.8.2025"_s, true},
        {"another request past the age", true, 31, u"3.8.2025"_s, true},
    };
    const Instant loadedAt = Instant::fromMilliseconds(1720000000000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataCacheAreaState state;
        // Set before storing, so that the check after markLoaded() sees a real change.
        state.error = std::make_exception_ptr(std::runtime_error("earlier failure"));
        if (c.stored) {
            state.markLoaded(loadedAt, u"3.7.2025"_s);
            EXPECT_FALSE(state.error) << "a stored load clears the error";
        }
        // With an age of 30 seconds, 30 is still fresh and 31 is stale. At 10 seconds the date
        // alone would say fresh, so the case "another request" is stale only because 3.8.2025
        // differs from the stored 3.7.2025.
        EXPECT_EQ(state.isStale(30, c.asked, loadedAt.addingSeconds(c.secondsSince)), c.stale);
    }
}

} // namespace
