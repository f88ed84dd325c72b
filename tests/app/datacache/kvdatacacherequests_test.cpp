/*
 * Checks how the data cache loads, groups and changes schedule requests and time off, against a
 * test server that records the calls it gets. One test feeds rows straight to the grouping
 * function; the others share a fixture that signs in first. They mostly load a range to fill the
 * cache, then write, and compare both the request sent and the rows still held. Recorded requests
 * and shown alerts pile up within a test, so they are cleared before a step whose calls or alerts
 * are counted. To make a call fail, a test registers an error answer over the standard route.
 */
#include "datacacheharness.h"

#include "foundation/localized.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "testserver/routes/olderroad.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;
using older::RequestRecord;

// An empty set leaves the request-set-id key out altogether, while an empty shift is still stored
// as an empty value. The reason is the same in every row, so the grouping test can expect it in
// each set.
RequestRecord timeOffRow(const QString &set, const QString &date, const QString &shift)
{
    RequestRecord row{{u"date"_s, date}, {u"shift"_s, shift}, {u"reason"_s, u"Trip"_s}};
    if (!set.isEmpty())
        row.insert(u"request-set-id"_s, set);
    return row;
}

// Input rows and the sets expected from them, in order. The name goes into the failure trace,
// since all cases run inside one test.
struct GroupingCase {
    const char *name;
    QList<RequestRecord> rows;
    /** Per set: "date", "endDate" and "shift". */
    std::vector<std::array<QString, 3>> sets;
};

TEST(TimeOffGrouping, SetsSpanTheirDaysByDateAndNameTheirShifts)
{
    // Two shifts are joined by one separator and three by another, so the expected texts are put
    // together from the localized strings instead of fixed punctuation.
    const QString two = localized("TwoItemSep");
    const QString comma = localized("CommaSeparator");
    // daysComparedAsDates gives 3/2, 3/1 and 3/10 and expects the span 3/1 to 3/10; compared as
    // text, 3/10/2025 sorts before 3/2/2025 and the set would end on 3/2. In rowsWithoutSetOrShift
    // the two rows without a set id become two separate sets, and set 2 takes its day from one row
    // and the shift Close from the other, whose date cannot be read.
    const std::vector<GroupingCase> cases{
        {"oneRow", {timeOffRow(u"1"_s, u"3/2/2025"_s, u"Lunch"_s)}, {{u"3/2/2025"_s, u"3/2/2025"_s, u"Lunch"_s}}},
        {"daysComparedAsDates",
            {timeOffRow(u"1"_s, u"3/2/2025"_s, u"Lunch"_s), timeOffRow(u"1"_s, u"3/1/2025"_s, u"Lunch"_s),
                timeOffRow(u"1"_s, u"3/10/2025"_s, u"Lunch"_s)},
            {{u"3/1/2025"_s, u"3/10/2025"_s, u"Lunch"_s}}},
        {"twoShifts",
            {timeOffRow(u"1"_s, u"3/2/2025"_s, u"Lunch"_s), timeOffRow(u"1"_s, u"3/2/2025"_s, u"Close"_s),
                timeOffRow(u"1"_s, u"3/3/2025"_s, u"Lunch"_s)},
            {{u"3/2/2025"_s, u"3/3/2025"_s, u"Lunch"_s + two + u"Close"_s}}},
        {"threeShifts",
            {timeOffRow(u"1"_s, u"3/2/2025"_s, u"A"_s), timeOffRow(u"1"_s, u"3/2/2025"_s, u"B"_s),
                timeOffRow(u"1"_s, u"3/2/2025"_s, u"C"_s)},
            {{u"3/2/2025"_s, u"3/2/2025"_s, u"A"_s + comma + u"B"_s + comma + u"C"_s}}},
        // Rows the server should not send neither stop nor join the others.
        {"rowsWithoutSetOrShift",
            {timeOffRow({}, u"3/5/2025"_s, u"Lunch"_s), timeOffRow(u"2"_s, u"3/6/2025"_s, {}),
                timeOffRow(u"2"_s, u"not a day"_s, u"Close"_s), timeOffRow({}, u"3/7/2025"_s, u"Close"_s)},
            {{u"3/5/2025"_s, u"3/5/2025"_s, u"Lunch"_s}, {u"3/6/2025"_s, u"3/6/2025"_s, u"Close"_s},
                {u"3/7/2025"_s, u"3/7/2025"_s, u"Close"_s}}},
    };
    for (const GroupingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto sets = older::groupTimeOffsBySetId(c.rows);
        // A wrong count must end the test here, because the loop reads both lists at the same
        // index. Sets are compared by position, so their order counts too.
        ASSERT_EQ(sets.size(), c.sets.size());
        for (std::size_t i = 0; i < sets.size(); ++i) {
            EXPECT_EQ(sets[i].fields.value(u"date"_s), c.sets[i][0]) << i;
            EXPECT_EQ(sets[i].fields.value(u"endDate"_s), c.sets[i][1]) << i;
            EXPECT_EQ(sets[i].fields.value(u"shift"_s), c.sets[i][2]) << i;
            EXPECT_EQ(sets[i].fields.value(u"reason"_s), u"Trip"_s) << "the first row's other values";
        }
    }
}

class KVDataCacheRequestsTest : public testing::Test {
protected:
    // The harness is a member and is built before this body runs, so each test starts with a
    // signed-in session and its own cache and server.
    KVDataCacheRequestsTest() { h.signIn(); }

    // Lists the set ids in the order the cache hands the sets out, so comparing the result checks
    // order as well as content.
    [[nodiscard]] QStringList setIds() const
    {
        QStringList ids;
        for (const auto &set : cache.timeOffsBySetId())
            ids.append(set.fields.value(u"request-set-id"_s));
        return ids;
    }

    // Looks through everything recorded since the last clearRequests(), so an earlier call with
    // the same prefix would make the count wrong.
    [[nodiscard]] testserver::Request onlyRequestStartingWith(const QString &prefix) const
    {
        QList<testserver::Request> found;
        for (const auto &request : h.server.requests())
            if (request.path.startsWith(prefix))
                found.append(request);
        // A fatal ASSERT cannot be used in a function that returns a value. The check therefore
        // only records the failure, and value(0) below returns an empty request when nothing was
        // found instead of reading past the end.
        EXPECT_EQ(found.size(), 1) << prefix.toStdString();
        return found.value(0);
    }

    DataCacheHarness h;
    // Bound to the harness's cache, so it has to be declared after h: members are initialized in
    // the order of their declaration.
    KVDataCache &cache = *h.cache;
    const QDate july = QDate(2024, 7, 1);
    const QDate september = QDate(2024, 9, 30);
};

TEST_F(KVDataCacheRequestsTest, TheGatedRequestsLoadBringsTheTimeOffOfItsRangeAlong)
{
    // One call has to fill two areas: the checks below look at the requests first and then at the
    // time off, which was never loaded by a call of its own.
    ASSERT_EQ(await(cache.requestsLoadDataWithRefresh(Policy::always, july, september)).response, Response::loaded);
    const auto requests = cache.requestsRequestsParser();
    ASSERT_TRUE(requests);
    EXPECT_EQ(requests->requestsList.size(), 4);
    EXPECT_EQ(requests->requestByDay.value(u"7/10/2024"_s).size(), 2);
    EXPECT_EQ(requests->blockedByDay.value(u"7/4/2024"_s).size(), 1) << "a blocked day is no request";
    EXPECT_EQ(requests->clientShifts.size(), 4);
    ASSERT_TRUE(cache.timeOffParser()) << "the time off of the range came along";
    EXPECT_EQ(cache.timeOffsArray().size(), 8);
    EXPECT_EQ(cache.timeOffsByDay().value(u"9/2/2024"_s).size(), 3);

    const auto sets = cache.timeOffsBySetId();
    ASSERT_EQ(setIds(), (QStringList{u"501"_s, u"502"_s, u"503"_s}));
    EXPECT_EQ(sets[0].fields.value(u"date"_s), u"7/22/2024"_s);
    EXPECT_EQ(sets[0].fields.value(u"endDate"_s), u"7/26/2024"_s);
    // As text, 8/10/2024 sorts before 8/2/2024, so this end date only comes out right when the
    // days are compared as dates.
    EXPECT_EQ(sets[1].fields.value(u"endDate"_s), u"8/10/2024"_s) << "8/10 is later than 8/2";
    auto copy = cache.timeOffsBySetId();
    copy.clear();
    EXPECT_EQ(cache.timeOffsBySetId().size(), 3u) << "the sets are handed out as a copy";

    // The requests' failure is the answer even when the time off loaded, and their success even when it failed.
    for (const bool requestsFail : {true, false}) {
        SCOPED_TRACE(requestsFail ? "requests fail" : "time off fails");
        // The count at the end of the pass expects one time-off call, so the calls of the load
        // above and of the previous pass have to go first.
        h.server.clearRequests();
        // Puts the working routes back before one is broken again. Without this the requests route
        // broken in the first pass would still fail in the second, where the load is expected to
        // succeed.
        testserver::registerRequestRoutes(h.server);
        h.server.addRoute(
            testserver::Method::Get,
            requestsFail ? u"/kv/rest/request/get/{start}/{end}/"_s : u"/kv/rest/request/getTimeOff/{start}/{end}"_s,
            [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
            testserver::TestServer::Access::Protected);
        // Policy::always is needed because the load above left fresh data for the same range,
        // which a load gated by age could answer from memory.
        EXPECT_EQ(await(cache.requestsLoadDataWithRefresh(Policy::always, july, september)).response,
            requestsFail ? Response::failed : Response::loaded);
        // Holds in both passes, so a failing requests call does not keep the time off from being
        // asked for.
        EXPECT_EQ(h.countAt(u"/kv/rest/request/getTimeOff/7.1.2024/9.30.2024"_s), 1);
    }
}

TEST_F(KVDataCacheRequestsTest, AFailedFirstLoadLeavesItsAreaStale)
{
    // Ties a cache area's bit to the route that feeds it and to the gated load that fills it, so
    // that one loop can check all three areas alike.
    struct Case {
        const char *name;
        std::uint64_t bit;
        QString route;
        std::function<QCoro::Task<KVDataCacheLoadResult>(KVDataCache &)> load;
    };
    // The time off first: the requests' gated load brings it along.
    const std::vector<Case> cases{
        {"timeOff", DataCacheKey::timeOff, u"/kv/rest/request/getTimeOff/{start}/{end}"_s,
            [this](KVDataCache &c) { return c.timeOffLoadWithRefresh(Policy::ifExpired, july, september); }},
        {"requestsAndTimeOff", DataCacheKey::requestsAndTimeOff, u"/kv/rest/timeoff/requests/list"_s,
            [](KVDataCache &c) { return c.requestsAndTimeOffLoadWithRefresh(Policy::ifExpired); }},
        {"requests", DataCacheKey::requests, u"/kv/rest/request/get/{start}/{end}/"_s,
            [this](KVDataCache &c) { return c.requestsLoadDataWithRefresh(Policy::ifExpired, july, september); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The broken routes are not restored between cases. When the requests load comes last, the
        // time-off route it also calls is still failing.
        h.server.addRoute(
            testserver::Method::Get, c.route,
            [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
            testserver::TestServer::Access::Protected);
        h.server.clearRequests();
        EXPECT_EQ(await(c.load(cache)).response, Response::failed);
        // A failed load must leave no refresh date. With a date the area would count as fresh, and
        // the second ifExpired load below could answer unchanged without asking the server.
        EXPECT_FALSE(cache.lastRefresh(c.bit));
        EXPECT_TRUE(cache.shouldPurgeExpiredCachedData(c.bit));
        EXPECT_EQ(await(c.load(cache)).response, Response::failed) << "asked again, not answered from memory";
        EXPECT_FALSE(cache.holdsResult(c.bit));
    }
}

TEST_F(KVDataCacheRequestsTest, RequestWritesSendTheStoresShiftMaskAndChangeTheRowsHeld)
{
    // Without a requests answer held there are no client shifts to build the mask from.
    EXPECT_FALSE(await(cache.requestsAddRequest(july, july, OlderRequestKind::requestOff, {12, 14}, u"Exam"_s)));
    // The call returns false, yet a request did go out: the segment for the shift mask is just
    // empty, which leaves two slashes after the 0.
    EXPECT_TRUE(onlyRequestStartingWith(u"/kv/rest/request/add/"_s).encodedPath.endsWith("/0//"));

    ASSERT_EQ(await(cache.requestsLoadData(july, september)).response, Response::loaded);
    // Drops the add with the empty mask from the record; otherwise the helper would find two add
    // requests below.
    h.server.clearRequests();
    EXPECT_TRUE(await(cache.requestsAddRequest(july, july, OlderRequestKind::requestOff, {12, 14}, u"Exam"_s)));
    const testserver::Request added = onlyRequestStartingWith(u"/kv/rest/request/add/"_s);
    // The mask has one digit for each of the store's four client shifts. The ids 12 and 14 give
    // 0101, so the second and fourth shifts are chosen. The reason travels in the body, not in the
    // path.
    EXPECT_EQ(added.path, u"/kv/rest/request/add/7.1.2024/7.1.2024/0/0101/"_s);
    EXPECT_EQ(added.body, "Exam");

    EXPECT_TRUE(await(cache.requestsUpdateRequest(402, u"Overtime"_s)));
    const auto form = onlyRequestStartingWith(u"/kv/rest/request/update/"_s).formItems();
    EXPECT_TRUE(form.contains({u"requestId"_s, u"402"_s}));
    EXPECT_TRUE(form.contains({u"reason"_s, u"Overtime"_s}));
    // The rows at index 2 and 3 both belong to request 402, and the new reason is written to the
    // first of them only.
    auto rows = cache.requestsRequestsParser()->requestsList;
    EXPECT_EQ(rows[2].value(u"reason"_s), u"Overtime"_s);
    EXPECT_EQ(rows[3].value(u"reason"_s), u"Extra hours"_s) << "only the request's first row";

    EXPECT_TRUE(await(cache.requestsDeleteRequest(401)));
    // Request 401 had two of the four rows, both on 7/10. Removing them leaves two rows and no day
    // entry for 7/10, rather than an entry with an empty list.
    EXPECT_EQ(cache.requestsRequestsParser()->requestsList.size(), 2);
    EXPECT_FALSE(cache.requestsRequestsParser()->requestByDay.contains(u"7/10/2024"_s)) << "an emptied day goes";

    // Taken before the refused call, so that the answer held afterwards can be compared with it.
    const auto held = cache.requestsRequestsParser();
    h.shownAlerts.clear();
    EXPECT_FALSE(await(cache.requestsDeleteRequest(999)));
    EXPECT_EQ(cache.requestsRequestsParser(), held) << "a refusal changes nothing";
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    EXPECT_EQ(h.shownAlerts[0].second, u"The request no longer exists."_s);
}

TEST_F(KVDataCacheRequestsTest, TimeOffWritesRegroupTheSetsAndAnAddWithoutShiftsSendsNothing)
{
    ASSERT_EQ(await(cache.timeOffLoad(july, september)).response, Response::loaded);

    h.server.clearRequests();
    // No reason given is sent as an empty reason, not left out of the form, and the rows held are
    // blanked in the same way.
    EXPECT_TRUE(await(cache.timeOffUpdateSet(501, std::nullopt)));
    EXPECT_TRUE(onlyRequestStartingWith(u"/kv/rest/request/updateTimeoffSet/501/"_s)
                    .formItems()
                    .contains({u"reason"_s, QString()}));
    for (const auto &row : cache.timeOffsArray()) {
        if (row.value(u"request-set-id"_s) == u"501"_s) {
            EXPECT_EQ(row.value(u"reason"_s), QString());
        }
    }
    // The sets are derived from the rows, so changing the rows alone would leave the old reason
    // here.
    EXPECT_EQ(cache.timeOffsBySetId().front().fields.value(u"reason"_s), QString()) << "regrouped";

    EXPECT_TRUE(await(cache.timeOffDeleteSet(502)));
    EXPECT_EQ(setIds(), (QStringList{u"501"_s, u"503"_s}));
    EXPECT_FALSE(cache.timeOffsByDay().contains(u"8/2/2024"_s));

    h.server.clearRequests();
    h.shownAlerts.clear();
    // Without a shift mask the add is refused before anything is sent: the request count stays at
    // zero and the user sees one alert.
    EXPECT_FALSE(await(cache.timeOffAdd(july, july, std::nullopt, u"Trip"_s)));
    EXPECT_EQ(h.server.requestCount(), 0);
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    EXPECT_EQ(h.shownAlerts[0].second, localized("NoShiftsGivenMsg"));

    EXPECT_TRUE(await(cache.timeOffAdd(july, july, u"1100"_s, std::nullopt)));
    // The mask is passed on as given. The helper finds exactly one add here because the refused
    // one above never reached the server.
    EXPECT_EQ(onlyRequestStartingWith(u"/kv/rest/request/addTimeOff/"_s).path,
        u"/kv/rest/request/addTimeOff/7.1.2024/7.1.2024/1100/"_s);
    EXPECT_EQ(setIds(), (QStringList{u"501"_s, u"503"_s})) << "an add changes nothing held";
}

TEST_F(KVDataCacheRequestsTest, RequestSetWritesThrowTheServicesErrorAndABatchReportsWhatFailed)
{
    // Two sets that differ only in their id: the server knows 501 and refuses 999. It accepts 501
    // each time, so the same set can be deleted again in the batches below.
    older::RequestSetDTO known;
    known.requestId = 501;
    older::RequestSetDTO gone = known;
    gone.requestId = 999;
    EXPECT_NO_THROW(await(cache.deleteRequest(known)));
    EXPECT_ANY_THROW(await(cache.deleteRequest(gone)));

    // A batch has three outcomes. With no failure partialFailure is null, with one failure out of
    // two it holds that error and the call still returns, and with two out of two the call throws.
    EXPECT_EQ(await(cache.deleteRequests({known, known})).partialFailure, nullptr) << "all deleted";
    EXPECT_NE(await(cache.deleteRequests({known, gone})).partialFailure, nullptr) << "some failed: the last failure";
    EXPECT_ANY_THROW(await(cache.deleteRequests({gone, gone}))) << "none deleted";
}

// Request writes repeat after a rejected session like the other older writes; time-off writes say so and stop.
TEST_F(KVDataCacheRequestsTest, OnlyRequestWritesAreSentAgainAfterARejectedSession)
{
    // Fills both areas, since this load brings the time off along: set 502 and request 402 are
    // then held for the two writes below.
    ASSERT_EQ(await(cache.requestsLoadDataWithRefresh(Policy::always, july, september)).response, Response::loaded);
    const auto countStartingWith = [this](const QString &prefix) {
        return std::ranges::count_if(
            h.server.requests(), [&prefix](const auto &request) { return request.path.startsWith(prefix); });
    };

    h.expireAccessToken();
    h.server.clearRequests();
    h.shownAlerts.clear();
    EXPECT_FALSE(await(cache.timeOffDeleteSet(502)));
    EXPECT_EQ(countStartingWith(u"/kv/rest/request/deleteTimeOffSet/"_s), 1) << "never sent again";
    EXPECT_EQ(h.shownAlerts.size(), 1u) << "the failure is shown";
    EXPECT_TRUE(setIds().contains(u"502"_s)) << "nothing held changes";

    // Expired a second time so that the request write also starts from a rejected session,
    // whatever the time-off write left behind.
    h.expireAccessToken();
    h.server.clearRequests();
    h.shownAlerts.clear();
    EXPECT_TRUE(await(cache.requestsUpdateRequest(402, u"Moved"_s)));
    EXPECT_EQ(countStartingWith(u"/kv/rest/request/update/"_s), 2) << "the rejected call and its repeat";
    EXPECT_TRUE(h.shownAlerts.empty());
}

} // namespace
