/*
 * Runs the log-book cache against a test server and a clock that the tests move by hand, to pin
 * down when a load answers from memory, when it sends a request and what a failed answer leaves
 * behind. Tests usually load once, snapshot what the cache holds, then change the clock, the
 * reachability, the session or a route and load again. They judge the result three ways: the
 * response the load returns, the data and date still held, and the requests the server recorded.
 * Because the request log accumulates within a test, it is cleared before steps that count from
 * zero.
 */
#include "datacacheharness.h"

#include "datacache/kvdatamanager.h"
#include "mobilecore/util/notificationcenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;

// Members are built in declaration order, so the harness has to stay above the reference taken
// from its cache. GoogleTest constructs a new fixture for each test, which gives every test its
// own harness and an empty starting point.
class KVQTLDataCacheTest : public testing::Test {
protected:
    // Signing in comes first because the routes these tests replace are registered as protected.
    // The body runs after the member initialisers, so the harness is complete by then.
    KVQTLDataCacheTest() { h.signIn(); }

    // Adds up both spellings of the path, with and without the trailing slash, so the total holds
    // whichever one a load sends.
    [[nodiscard]] qsizetype listCalls() const
    {
        return h.countAt(u"/kv/rest/qtl/tasklist/view/"_s) + h.countAt(u"/kv/rest/qtl/tasklist/view"_s);
    }

    DataCacheHarness h;
    KVQTLDataCache &qtl = h.cache->qtlDataCache();
    // Midnight UTC of that day.
    const Instant monday = Instant::fromSecondsSince1970(1741564800); // 2025-03-10
    // 1741564800 + 86400 = 1741651200, midnight UTC of the next day, so the two instants fall on
    // different UTC dates.
    const Instant tuesday = monday.addingSeconds(86400);
};

// Freshness depends on two things here, the day asked for and the age of the answer. The list
// requests go 1 for Monday, 2 for Tuesday and 3 for Tuesday once it has aged, while the employees
// stay at one request throughout.
TEST_F(KVQTLDataCacheTest, TaskListsOfADayAnswerOnlyThatDayForThirtySeconds)
{
    ASSERT_EQ(await(qtl.taskListsForDate(monday, Policy::ifExpired)).response, Response::loaded);
    EXPECT_TRUE(qtl.taskListLists());
    EXPECT_FALSE(qtl.employees().empty()) << "the first load brings the employees";
    EXPECT_EQ(listCalls(), 1);
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/employee"_s), 1);

    // The clock has not moved since the first load, so the same day is still fresh. Tuesday is
    // asked for at the same moment and loads, which shows that the day alone is enough to force a
    // request.
    EXPECT_EQ(await(qtl.taskListsForDate(monday, Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(await(qtl.taskListsForDate(tuesday, Policy::ifExpired)).response, Response::loaded) << "another day";
    EXPECT_EQ(listCalls(), 2);
    // Lands exactly on the limit: an age of 30 seconds still counts as fresh. The further second
    // below makes it 31, and the list reloads.
    h.advance(30);
    EXPECT_EQ(await(qtl.taskListsForDate(tuesday, Policy::ifExpired)).response, Response::unchanged);
    h.advance(1);
    EXPECT_EQ(await(qtl.taskListsForDate(tuesday, Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(listCalls(), 3);
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/employee"_s), 1) << "employees once per purge";

    // Offline nothing is stale: ifExpired answers from memory, always still sends.
    h.reachable = false;
    // 400 seconds is far past the thirty-second limit, and the day asked for next is Monday
    // although Tuesday was loaded last. Neither reason leads to a request while the cache is told
    // it is offline.
    h.advance(400);
    // Drops the earlier requests so that the zero below speaks for the three offline calls alone.
    h.server.clearRequests();
    EXPECT_EQ(await(qtl.taskListsForDate(monday, Policy::ifExpired)).response, Response::unchanged);
    EXPECT_TRUE(await(qtl.taskListFollowUps(Policy::ifExpired)));
    EXPECT_EQ(await(qtl.taskListSupplement(5, Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(h.server.requestCount(), 0);
    // The flag changes only what the cache is told about reachability; the test server goes on
    // answering, so a forced load still succeeds.
    EXPECT_EQ(await(qtl.taskListsForDate(monday, Policy::always)).response, Response::loaded);

    // The employees go with the task lists under the same key, so a purge of this key has to clear
    // both.
    qtl.purgeCachedData(QTLDataCacheKey::taskList);
    EXPECT_FALSE(qtl.taskListLists());
    EXPECT_TRUE(qtl.employees().empty());
}

// Each log-book load asks once more after the session was refreshed, and the repeat's answer is the one kept.
TEST_F(KVQTLDataCacheTest, ARejectedSessionIsAnsweredByTheRepeat)
{
    // Arms one rejection. It is armed again before each of the three loads, since the repeat
    // leaves the session valid and the next load would otherwise pass at the first attempt.
    h.expireAccessTokenForAFirstRejection();
    h.server.clearRequests();
    ASSERT_EQ(await(qtl.taskListsForDate(monday, Policy::always)).response, Response::loaded);
    EXPECT_TRUE(qtl.taskListLists());
    EXPECT_EQ(listCalls(), 2) << "the rejected call and its repeat";

    h.expireAccessTokenForAFirstRejection();
    h.server.clearRequests();
    ASSERT_EQ(await(qtl.dashboardLoadWithRefresh(Policy::always)).response, Response::loaded);
    // The value comes from the repeat's body; the rejected first call had no dashboard to give.
    EXPECT_EQ(qtl.dashboardInfo()->value(u"todoCount"_s).toInt(), 3);
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/dashboard"_s), 2);

    h.expireAccessTokenForAFirstRejection();
    h.server.clearRequests();
    EXPECT_TRUE(await(qtl.taskListFollowUps(Policy::always)));
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/followup/view"_s), 2);
    EXPECT_TRUE(h.shownAlerts.empty());
}

// Two kinds of failure are tried: an error status, and a 200 whose body is HTML instead of JSON.
// The second matters because a check of the status alone would accept it and overwrite good data
// with nothing.
TEST_F(KVQTLDataCacheTest, AFailedOrUnreadableAnswerKeepsWhatIsHeld)
{
    ASSERT_TRUE(await(qtl.taskListFollowUps(Policy::always)));
    // Data and date are both captured before the failures, so the loop can compare against the
    // state of the last good load.
    const auto followUps = qtl.followUpsList();
    ASSERT_TRUE(followUps);
    const auto loadedAt = qtl.lastRefresh(QTLDataCacheKey::followUps);
    for (const int status : {500, 200}) {
        // Registering the same method and path again takes the place of the earlier route, so each
        // pass meets its own failure.
        h.server.addRoute(
            testserver::Method::Get, u"/kv/rest/qtl/tasklist/followup/view"_s,
            [status](const testserver::Request &) {
                return status == 200 ? testserver::Response::html("<html>maintenance</html>")
                                     : testserver::Response::error(status, u"DOWN"_s, u"down"_s);
            },
            testserver::TestServer::Access::Protected);
        EXPECT_FALSE(await(qtl.taskListFollowUps(Policy::always))) << status;
        EXPECT_EQ(qtl.followUpsList(), followUps) << status;
        // If a failure moved the date, the old list would count as fresh and later loads under
        // ifExpired would put off the retry.
        EXPECT_EQ(qtl.lastRefresh(QTLDataCacheKey::followUps), loadedAt) << status;
    }
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}/supplement"_s,
        [](const testserver::Request &) { return testserver::Response::html("<html>maintenance</html>"); },
        testserver::TestServer::Access::Protected);
    EXPECT_EQ(await(qtl.taskListSupplement(5, Policy::always)).response, Response::failed)
        << "a 2xx that is not JSON is no empty supplement";
    // No supplement was loaded earlier in this test, so a failed load must leave the entry absent
    // instead of storing an empty one.
    EXPECT_FALSE(qtl.supplement(5));
}

// A device's follow-up has id 0 and so cannot be matched by id; the pair of taskListId and
// taskRowId decides whether the server already lists it.
TEST_F(KVQTLDataCacheTest, AFollowUpRaisedOnTheDeviceStaysListedUntilTheServerListsItsRow)
{
    // Raised on the device and waiting offline: no id yet. One of a row the server lists already is not kept.
    qtl.mergeFollowUp(
        QJsonObject{{u"id"_s, 0}, {u"taskListId"_s, 601}, {u"taskRowId"_s, 50}, {u"subject"_s, u"Strips"_s}});
    // The server lists list 501, row 7001 as follow-up 81, so this copy is dropped at the next
    // load, while the one for list 601, row 50 has no counterpart and stays.
    qtl.mergeFollowUp(QJsonObject{{u"id"_s, 0}, {u"taskListId"_s, 501}, {u"taskRowId"_s, 7001}});
    ASSERT_TRUE(await(qtl.taskListFollowUps(Policy::always)));
    // Writes each follow-up as list, row and id in one string, so a single comparison checks
    // identity, order and count. A cache holding no list gives an empty result.
    const auto ids = [this] {
        QStringList listed;
        for (const QJsonValue &followUp : qtl.followUpsList().value_or(QJsonArray()))
            listed << QStringLiteral("%1,%2,%3")
                          .arg(followUp[u"taskListId"_s].toInteger())
                          .arg(followUp[u"taskRowId"_s].toInteger())
                          .arg(followUp[u"id"_s].toInteger());
        return listed;
    };
    // The server's entries come first in their own order, and the device's entry is appended after
    // them.
    EXPECT_EQ(ids(), (QStringList{u"501,7001,81"_s, u"502,7105,82"_s, u"601,50,0"_s}));
    EXPECT_EQ(qtl.followUpsList()->at(2)[u"subject"_s].toString(), u"Strips"_s);

    // The server numbered it: its list has the row now, and the device's copy goes.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/followup/view"_s,
        [](const testserver::Request &) {
            // Here 501 is the id of the follow-up, not the task list 501 used above. The answer
            // holds this one row, so the two entries the server listed before disappear along with
            // the device's copy.
            return testserver::Response::rawJson(R"([{"id": 501, "taskListId": 601, "taskRowId": 50}])", 200);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(await(qtl.taskListFollowUps(Policy::always)));
    EXPECT_EQ(ids(), QStringList{u"601,50,501"_s});
}

// A deleted follow-up leaves the held list; only a removal that found it tells of it, and only when asked to.
TEST_F(KVQTLDataCacheTest, ARemovedFollowUpLeavesTheListAndIsToldOfOnceFound)
{
    // The list must be loaded first, since a removal works on what is held. The two entries loaded
    // here, 81 and 82, are the ones the steps below take out.
    ASSERT_TRUE(await(qtl.taskListFollowUps(Policy::always)));
    std::vector<Notification> told;
    h.center.observe(
        u"TaskListModelDeleteFollowUpNotification"_s, &h.center, [&](const Notification &n) { told.push_back(n); });
    const QJsonObject seal{{u"id"_s, 81}, {u"taskListId"_s, 501}, {u"taskRowId"_s, 7001}};

    // List and row match the held follow-up 81 but the id does not, so the removal must find
    // nothing. Matching on list and row alone would delete the wrong entry here.
    EXPECT_FALSE(
        qtl.removeFollowUpFromCache(QJsonObject{{u"id"_s, 99}, {u"taskListId"_s, 501}, {u"taskRowId"_s, 7001}}, true));
    EXPECT_TRUE(told.empty()) << "nothing held, nothing told";
    EXPECT_EQ(qtl.followUpsList()->size(), 2);

    EXPECT_TRUE(qtl.removeFollowUpFromCache(seal, true));
    ASSERT_EQ(qtl.followUpsList()->size(), 1);
    EXPECT_EQ(qtl.followUpsList()->at(0)[u"id"_s].toInteger(), 82);
    ASSERT_EQ(told.size(), 1u);
    // The sender is the cache itself, and the three ids travel in the user info, so an observer
    // can find the row without the entry that has just been removed.
    EXPECT_EQ(told[0].object, &qtl);
    EXPECT_EQ(told[0].userInfo.value(u"taskListsEntryId"_s).toLongLong(), 501);
    EXPECT_EQ(told[0].userInfo.value(u"taskID"_s).toLongLong(), 7001);
    EXPECT_EQ(told[0].userInfo.value(u"followUpID"_s).toLongLong(), 81);

    EXPECT_FALSE(qtl.removeFollowUpFromCache(seal, true)) << "already gone";
    // The second argument decides about the notification, not the removal: with false the entry
    // still goes and the call still returns true.
    EXPECT_TRUE(
        qtl.removeFollowUpFromCache(QJsonObject{{u"id"_s, 82}, {u"taskListId"_s, 502}, {u"taskRowId"_s, 7105}}, false));
    EXPECT_EQ(told.size(), 1u) << "not asked to tell";
    EXPECT_TRUE(qtl.followUpsList()->isEmpty());
}

// The ids are worked through in order, each as list then supplement. With 5, 7, 9 and a supplement
// that fails for 7, four requests go out and the overall result is false.
TEST_F(KVQTLDataCacheTest, CachedTaskListsReloadOneAfterTheOtherAndStopAtTheFirstFailure)
{
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}/supplement"_s,
        [](const testserver::Request &request) {
            // Fails the supplement of 7 but not its list, which places the stop in the middle of
            // an id instead of between two.
            return request.param(u"id"_s) == u"7"_s ? testserver::Response::error(500, u"DOWN"_s, u"down"_s)
                                                    : testserver::Response::fixture(u"tasklist/supplement.json"_s);
        },
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(await(KVDataManagerHelper::refreshCachedTaskListWithIds(&qtl, {5, 7, 9})));
    QStringList paths;
    for (const auto &request : h.server.requests())
        paths.append(request.path);
    EXPECT_EQ(paths,
        QStringList({u"/kv/rest/qtl/tasklist/5"_s, u"/kv/rest/qtl/tasklist/5/supplement"_s,
            u"/kv/rest/qtl/tasklist/7"_s, u"/kv/rest/qtl/tasklist/7/supplement"_s}))
        << "9 is never touched";
    // Lists 5 and 7 are both held: the list of 7 had arrived before its supplement failed, and the
    // failure does not take it back.
    EXPECT_EQ(qtl.taskListWithID().size(), 2u);

    h.server.clearRequests();
    // With no ids there is nothing to fail, so the result is true and no request is sent.
    EXPECT_TRUE(await(KVDataManagerHelper::refreshCachedTaskListWithIds(&qtl, {})));
    EXPECT_EQ(h.server.requestCount(), 0);
}

// The list comes without its rows' comments and photos: the supplement brings them, and they land on the task
// row they name (a follow-up's photo, and an entry that names no task, on none).
TEST_F(KVQTLDataCacheTest, TheSupplementsRowCommentsAndPhotosLandOnTheirTaskRows)
{
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}/supplement"_s,
        [](const testserver::Request &) {
            // Builds an entry from its id and just the names given, so a key left out and a key
            // set to null can be told apart in the cases below.
            const auto entry = [](int id, std::initializer_list<std::pair<QString, QJsonValue>> names) {
                QJsonObject object{{u"id"_s, id}, {u"text"_s, u"comment %1"_s.arg(id)}};
                for (const auto &[key, value] : names)
                    object.insert(key, value);
                return object;
            };
            // For task row 70, comments 2 and 3 qualify because both carry taskId 70. Entries 1
            // and 5 name no task, 4 names only a follow-up and 6 belongs to task 40.
            const QJsonArray comments{entry(1, {}), entry(2, {{u"taskId"_s, 70}}),
                entry(3, {{u"taskId"_s, 70}, {u"followUpId"_s, 81}}), entry(4, {{u"followUpId"_s, 81}}),
                entry(5, {{u"taskId"_s, QJsonValue::Null}, {u"followUpId"_s, QJsonValue::Null}}),
                entry(6, {{u"taskId"_s, 40}})};
            // The key is "followupId" with a small u. Photo 11 has it as null and lands on row 70,
            // 12 has it as 81 and is left out, 13 uses the other spelling and lands, and 14 names
            // no task.
            const QJsonArray attachments{entry(11, {{u"taskId"_s, 70}, {u"followupId"_s, QJsonValue::Null}}),
                entry(12, {{u"taskId"_s, 70}, {u"followupId"_s, 81}}),
                entry(13, {{u"taskId"_s, 70}, {u"followUpId"_s, 82}}), entry(14, {})};
            return testserver::Response::json(QJsonObject{{u"attachmentControls"_s, QJsonValue::Null},
                {u"followUps"_s, QJsonArray()}, {u"comments"_s, comments}, {u"attachments"_s, attachments}});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_EQ(await(qtl.taskListSupplement(5, Policy::always)).response, Response::loaded);
    EXPECT_TRUE(qtl.taskListWithID().empty()) << "a supplement of a list not held changes no list";

    // The list is loaded after the first supplement, then the supplement is loaded once more, so
    // the merge is checked with a list in place to receive it.
    ASSERT_TRUE(await(qtl.taskList(5, Policy::always)));
    const QJsonArray before = qtl.taskListWithID().at(5).toArray();
    // Rows of another kind have no task row; indexing into the missing value yields 0, which does
    // not match 70. Both returns need the same type for the lambda's result to be deduced, hence
    // the explicit qsizetype for -1.
    const auto taskRowAt = [](const QJsonArray &rows) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i)[u"taskRow"_s][u"taskId"_s].toInteger() == 70)
                return i;
        return qsizetype(-1);
    };
    const qsizetype at = taskRowAt(before);
    ASSERT_GE(at, 0);
    const auto ids = [](const QJsonValue &entries) {
        std::vector<std::int64_t> found;
        for (const QJsonValue &entry : entries.toArray())
            found.push_back(entry[u"id"_s].toInteger());
        return found;
    };

    ASSERT_EQ(await(qtl.taskListSupplement(5, Policy::always)).response, Response::loaded);
    const QJsonValue held = qtl.taskListWithID().at(5);
    ASSERT_TRUE(held.isArray()) << "the list keeps its form";
    const QJsonArray after = held.toArray();
    // The comparisons below go by position, so they need the merge to keep the number of rows and
    // their order.
    ASSERT_EQ(after.size(), before.size());
    const QJsonValue row = after.at(at)[u"taskRow"_s];
    EXPECT_EQ(ids(row[u"comments"_s]), (std::vector<std::int64_t>{2, 3}))
        << "a follow-up's comment too when it names the task; another task's not";
    EXPECT_EQ(ids(row[u"photos"_s]), (std::vector<std::int64_t>{11, 13}))
        << "not the follow-up's photo; a \"followUpId\" names no follow-up";
    // The supplement gives null for its attachmentControls, and that must not wipe the controls
    // the row already had.
    EXPECT_EQ(row[u"controls"_s], before.at(at)[u"taskRow"_s][u"controls"_s]);
    for (qsizetype i = 0; i < after.size(); ++i)
        if (i != at)
            EXPECT_EQ(after.at(i), before.at(i)) << "row " << i << " is no task row the supplement names";
}

// The comments of a list and of one of its task rows land on the list held, and age with the task lists; a
// refusal or an answer that is no list keeps them.
TEST_F(KVQTLDataCacheTest, CommentsOfAListAndOfATaskRowLandOnTheListHeld)
{
    const auto commentIds = [](const QJsonValue &comments) {
        std::vector<std::int64_t> ids;
        for (const QJsonValue &comment : comments.toArray())
            ids.push_back(comment[u"id"_s].toInteger());
        return ids;
    };
    ASSERT_EQ(await(qtl.taskListComments(5, Policy::always)).response, Response::loaded);
    EXPECT_TRUE(qtl.taskListWithID().empty()) << "no list held, none made";
    // The comments share the task lists' date, so loading them alone sets it even when there is no
    // list to put them on.
    EXPECT_TRUE(qtl.lastRefresh(QTLDataCacheKey::taskList)) << "the task lists' date all the same";

    ASSERT_TRUE(await(qtl.taskList(5, Policy::always)));
    // At this point the held list is a plain array of rows.
    const QJsonArray rows = qtl.taskListWithID().at(5).toArray();
    ASSERT_EQ(await(qtl.taskListComments(5, Policy::always)).response, Response::loaded);
    ASSERT_EQ(await(qtl.taskRowComments(5, 70, Policy::always)).response, Response::loaded);
    // One request was made before the list was held and one after it.
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/5/comment"_s), 2);
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/5/task/70/comment"_s), 1);
    // Comments on the whole list have no place in an array, so the held value is now an object
    // with "comments" and "rows". Code reading a held list has to cope with both forms.
    QJsonObject list = qtl.taskListWithID().at(5).toObject();
    EXPECT_EQ(commentIds(list[u"comments"_s]), std::vector<std::int64_t>{12});
    QJsonArray after = list[u"rows"_s].toArray();
    ASSERT_EQ(after.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Row 70 is checked for its new comments only; each other row has to equal its earlier
        // state in full.
        if (rows.at(i)[u"taskRow"_s][u"taskId"_s].toInteger() == 70)
            EXPECT_EQ(commentIds(after.at(i)[u"taskRow"_s][u"comments"_s]), std::vector<std::int64_t>{12});
        else
            EXPECT_EQ(after.at(i), rows.at(i)) << "row " << i;
    }

    h.server.clearRequests();
    EXPECT_EQ(await(qtl.taskListComments(5, Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(await(qtl.taskRowComments(5, 70, Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(h.server.requestCount(), 0) << "fresh with the task lists";

    for (const int status : {500, 200}) {
        h.server.addRoute(
            testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}/comment"_s,
            [status](const testserver::Request &) {
                return status == 200 ? testserver::Response::html("<html>maintenance</html>")
                                     : testserver::Response::error(status, u"DOWN"_s, u"down"_s);
            },
            testserver::TestServer::Access::Protected);
        EXPECT_EQ(await(qtl.taskListComments(5, Policy::always)).response, Response::failed) << status;
        // Compares the whole object, so neither the comments nor the rows may change after a
        // failure.
        EXPECT_EQ(qtl.taskListWithID().at(5).toObject(), list) << status;
    }
    EXPECT_TRUE(h.shownAlerts.empty()) << "a refusal is the caller's to tell";
}

// The dashboard and the events age separately: the first by a limit of one second, the second by
// range as well as by date.
TEST_F(KVQTLDataCacheTest, TheDashboardAgesInASecondEventsAnswerOnlyTheirRangeAndFailuresKeepBoth)
{
    // The dashboard: fresh for exactly one second, never loaded offline under ifExpired.
    ASSERT_EQ(await(qtl.dashboardLoadWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(qtl.dashboardInfo()->value(u"todoCount"_s).toInt(), 3);
    h.advance(1);
    EXPECT_EQ(await(qtl.dashboardLoadWithRefresh(Policy::ifExpired)).response, Response::unchanged);
    // The age is now 1.5 seconds, past the limit, so only the missing connection keeps the next
    // call from sending. Once reachable again, the same call loads.
    h.advance(0.5);
    h.reachable = false;
    EXPECT_EQ(await(qtl.dashboardLoadWithRefresh(Policy::ifExpired)).response, Response::unchanged);
    h.reachable = true;
    EXPECT_EQ(await(qtl.dashboardLoadWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/dashboard"_s), 2);

    // The events of a range; another range reloads, the same one answers from memory.
    ASSERT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 1, 7, Policy::ifExpired)).response, Response::loaded);
    ASSERT_TRUE(qtl.eventsCalendarEvents());
    EXPECT_EQ(qtl.eventsCalendarEvents()->front().eventID, 61u);
    EXPECT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 1, 7, Policy::ifExpired)).response, Response::unchanged);
    // The cache holds one range at a time, so from here on the events held are those starting on 8
    // July.
    EXPECT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 8, 7, Policy::ifExpired)).response, Response::loaded);

    // Failures keep what both hold.
    for (const QString &path : {u"/kv/rest/qtl/dashboard"_s, u"/kv/rest/qtl/calendar/view/{year}/{month}/{day}"_s}) {
        h.server.addRoute(
            testserver::Method::Get, path,
            [](const testserver::Request &) { return testserver::Response::html("<html>maintenance</html>"); },
            testserver::TestServer::Access::Protected);
    }
    const auto events = qtl.eventsCalendarEvents()->size();
    const KVDataCacheLoadResult dashboard = await(qtl.dashboardLoadWithRefresh(Policy::always));
    EXPECT_EQ(dashboard.response, Response::failed);
    EXPECT_TRUE(dashboard.error);
    // This load asks for a new range and fails. Neither the range remembered nor its date may
    // move, or the later call for 8 July would have to reload instead of answering from memory.
    EXPECT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 15, 7, Policy::always)).response, Response::failed);
    EXPECT_TRUE(qtl.dashboardInfo());
    EXPECT_EQ(qtl.eventsCalendarEvents()->size(), events);
    EXPECT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 8, 7, Policy::ifExpired)).response, Response::unchanged)
        << "a failure leaves the range it held fresh";

    // Keys are bits and can be combined, so one purge clears several areas.
    qtl.purgeCachedData(QTLDataCacheKey::dashboard | QTLDataCacheKey::eventsCalendar);
    EXPECT_FALSE(qtl.dashboardInfo());
    EXPECT_FALSE(qtl.eventsCalendarEvents());
}

} // namespace
