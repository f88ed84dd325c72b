// The older roster's data over real HTTP against the demo store: the day-notes request (strict decoding,
// order, identity, the session's headers, a log without secrets), and the data manager's load of a day
// through the data cache with its notes kept per day, its remembered lists, the role filter, staleness
// and the refresh values it takes.
#include "roster/older/daynotesrequest.h"
#include "roster/older/rosterdatamanager.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "shell/registry/registry.h"

#include "dto/coding/json.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/defaultsstore.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"
#include "support/testenv.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** The demo store's day, as its server counts it. */
QDate olderRosterDemoToday()
{
    return kv::test::testToday();
}

// Every key the decoder asks for is present, and an unedited note carries `editDateTime` as an
// explicit null. The key must stay in the object: OneBadNoteFailsTheWholeAnswer removes it and
// expects the decoding to fail, while the null of the default is accepted.
QJsonObject olderRosterNote(qint64 id, const QString &created, const QJsonValue &edited = QJsonValue::Null)
{
    return QJsonObject{{u"id"_s, id}, {u"clientId"_s, 9100}, {u"employeeId"_s, 501}, {u"createDateTime"_s, created},
        {u"editDateTime"_s, edited}, {u"noteDate"_s, u"2026-03-09"_s}, {u"message"_s, u"Note %1"_s.arg(id)},
        {u"employeeFirstName"_s, u"Maria"_s}, {u"employeeLastName"_s, QJsonValue::Null}};
}

// What the notes request writes to the log while a test runs.
QMutex olderRosterLogMutex;
// Guarded by the mutex above. Nothing here empties the list, so a second test that installs the
// handler would also find the lines of the first.
QStringList olderRosterLogLines;
// Filled from what qInstallMessageHandler returns. It is still null for a message that arrives
// between the installation and that assignment, which is why the handler checks it before passing
// the message on.
QtMessageHandler olderRosterPreviousHandler = nullptr;

void olderRosterLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // The lock covers the append alone and ends with this block, so the previous handler runs
        // without the mutex held.
        const QMutexLocker lock(&olderRosterLogMutex);
        olderRosterLogLines << message;
    }
    if (olderRosterPreviousHandler)
        olderRosterPreviousHandler(type, context, message);
}

// Runs the app signed in against a local demo server, and lets a test swap a route's answer while
// the app is running. Managers are built on request, so a test decides when its manager starts
// without any load behind it.
class OlderRosterData : public testing::Test {
protected:
    // The order matters: the server listens before the app is launched against it, and the sign-in
    // comes before anything asks for the client id. A fatal failure in here keeps the test body
    // from running, but TearDown still runs.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"olderroster-data"_s));
        ASSERT_TRUE(app.signInThroughFacade(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        cache = app.graph->registry().resolveOptional<KVDataCache>();
        ASSERT_TRUE(cache);
        auth = app.graph->registry().resolve<AuthorizationProtocol>();
        // The request holds the session only weakly, so it does not keep it alive. The client id
        // is handed over as a function, and that function owns its own reference to the
        // authorization object.
        notes = std::make_shared<const DayNotesRequest>(app.graph->network(),
            std::weak_ptr<AuthSession>(app.graph->registry().resolveOptional<AuthCacheLayer>()),
            [a = auth] { return a->clientId(); });
        // The role filter is written to this file, in a directory made for the test, so the
        // assertions on its keys do not read the settings of the machine's user.
        defaults = std::make_unique<DefaultsStore>(test::makeTempDir(u"olderroster-defaults"_s) + u"/defaults.ini"_s);
    }

    // Shutting down here, ahead of the members' destruction, stops the app while the cache, the
    // notes request, the defaults and the server still exist.
    void TearDown() override { app.shutDown(); }

    // Each call gives a new manager over the same cache, notes request and defaults. It keeps a
    // raw pointer to `defaults` and a callback that captures the fixture, so it must not outlive
    // the test.
    [[nodiscard]] std::shared_ptr<RosterDataManager> manager()
    {
        RosterDataManager::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.dayNotes = notes;
        deps.standardDefaults = defaults.get();
        // The client and user ids end the key of the stored role filter: 9100 and 501 give
        // `selectedRolesForRoster9100501`.
        deps.clientId = u"9100"_s;
        deps.userId = u"501"_s;
        deps.trackEvent = [this](const QString &category, const QString &action, const QString &label) {
            events.append(category + u'/' + action + u'/' + label);
        };
        return std::make_shared<RosterDataManager>(std::move(deps));
    }

    // Registers the notes route anew on each call. The tests rely on the latest registration
    // answering, in place of the demo store's and of any earlier list. The handler keeps its own
    // copy of the list because it runs long after this call has returned.
    void serveNotes(const QJsonArray &list)
    {
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/new/dayNotes/{clientId}/"_s,
            [list](const testserver::Request &) { return testserver::Response::json(list); },
            testserver::TestServer::Access::Protected);
    }

    testserver::TestServer server;
    test::LaunchedGraph app;
    std::shared_ptr<KVDataCache> cache;
    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<const DayNotesRequest> notes;
    QStringList events; ///< what the managers recorded
    std::unique_ptr<DefaultsStore> defaults;
};

TEST_F(OlderRosterData, DayNotesKeepTheAnswersOrderAndCarryTheSessionButNeverLogIt)
{
    // The creation times run 9:00, 11:00, 10:00 while the ids run 1, 2, 3. The order of the answer
    // and the order by time therefore differ, and a list sorted too early would show.
    serveNotes({olderRosterNote(1, u"2026-03-08T09:00:00.000-05:00"_s),
        olderRosterNote(2, u"2026-03-08T11:00:00.000-05:00"_s, u"2026-03-08T12:00:00.000-05:00"_s),
        olderRosterNote(3, u"2026-03-08T10:00:00.000-05:00"_s)});
    // The category's debug lines are switched on so that the log has something to check: without
    // them the checks for missing secrets would pass on an empty log.
    QLoggingCategory::setFilterRules(u"kelvaro.roster.daynotes.debug=true"_s);
    olderRosterPreviousHandler = qInstallMessageHandler(olderRosterLogHandler);
    // Drops the requests of the launch and the sign-in, so `lastRequest` cannot return one of
    // those if the notes request was never sent.
    server.clearRequests();
    const auto list = test::await(notes->dayNotes(u"2026-03-09"_s, u"2026-03-09"_s));
    // Handler and filter rule are put back before the first assertion, because a failed ASSERT
    // leaves the test at once and would leave both in place for the tests after it.
    qInstallMessageHandler(olderRosterPreviousHandler);
    QLoggingCategory::setFilterRules(u"kelvaro.roster.daynotes.debug=false"_s);

    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0]->dayNoteId, 1U) << "the answer's order";
    EXPECT_EQ(list[1]->dayNoteId, 2U);
    ASSERT_TRUE(list[1]->editDateTimeDate);
    EXPECT_FALSE(list[0]->employeeLastName) << "a null name is no name";
    // Sorts a copy, as `list` is still read below in its own order. By creation time the result is
    // 2 (11:00), 3 (10:00), 1 (9:00).
    auto sorted = list;
    std::ranges::sort(sorted, [](const ClientDayNotePtr &a, const ClientDayNotePtr &b) { return a->precedes(*b); });
    EXPECT_EQ(sorted[0]->dayNoteId, 2U) << "newest first";
    EXPECT_EQ(sorted[2]->dayNoteId, 1U);
    EXPECT_NE(list[0]->diffIdentifier(), list[2]->diffIdentifier());

    const auto sent = server.lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, u"/kv/rest/new/dayNotes/9100/"_s);
    EXPECT_EQ(sent->queryValue(u"startDate"), u"2026-03-09"_s);
    EXPECT_EQ(sent->queryValue(u"endDate"), u"2026-03-09"_s);
    // This has to stop the test when it fails: a QString contains the empty string, so with an
    // empty header the token check below would fail and point at the log instead.
    const QByteArray authorization = sent->header("Authorization");
    ASSERT_FALSE(authorization.isEmpty()) << "the session's headers go with the request";

    // Held to the end of the test. That works because the handler is no longer installed: a
    // message logged from this thread would otherwise wait for the mutex it already holds.
    const QMutexLocker lock(&olderRosterLogMutex);
    const QString log = olderRosterLogLines.join(u'\n');
    EXPECT_TRUE(log.contains(u"/kv/rest/new/dayNotes/9100/"_s)) << qPrintable(log);
    EXPECT_TRUE(log.contains(u"200"_s)) << qPrintable(log);
    EXPECT_FALSE(log.contains(QString::fromUtf8(authorization))) << "no token in the log";
    EXPECT_FALSE(log.contains(u"Authorization"_s, Qt::CaseInsensitive)) << qPrintable(log);
}

TEST_F(OlderRosterData, OneBadNoteFailsTheWholeAnswer)
{
    // Three different breaches: a key that is absent rather than null, a number sent as text, and
    // a time that cannot be parsed.
    QJsonObject missingEdit = olderRosterNote(5, u"2026-03-08T09:00:00.000-05:00"_s);
    missingEdit.remove(u"editDateTime"_s);
    QJsonObject textId = olderRosterNote(6, u"2026-03-08T09:00:00.000-05:00"_s);
    textId.insert(u"id"_s, u"6"_s);
    QJsonObject badTime = olderRosterNote(7, u"yesterday"_s);
    // Each bad note follows a valid one, so a decoder that skipped the bad entry would return one
    // note instead of throwing, and the test would notice.
    for (const QJsonObject &bad : {missingEdit, textId, badTime}) {
        serveNotes({olderRosterNote(4, u"2026-03-08T09:00:00.000-05:00"_s), bad});
        EXPECT_THROW((void)test::await(notes->dayNotes(u"2026-03-09"_s, u"2026-03-09"_s)), json::DecodingError)
            << qPrintable(QString::fromUtf8(QJsonDocument(bad).toJson(QJsonDocument::Compact)));
    }
    serveNotes({});
    EXPECT_TRUE(test::await(notes->dayNotes(u"2026-03-09"_s, u"2026-03-09"_s)).empty()) << "no notes is no error";
}

TEST_F(OlderRosterData, LoadsTheDayThroughTheDataCacheWithItsNotes)
{
    const auto data = manager();
    const QDate day = olderRosterDemoToday();
    (void)test::await(cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always));
    // The contacts were loaded just before, because the contact looked up further down comes from
    // the same cache.
    ASSERT_TRUE(test::await(data->rosterLoadDataWithRefresh(RosterDataManager::cacheFirstRefresh, day)));
    EXPECT_TRUE(data->hasPerformedInitialDataLoad());
    EXPECT_EQ(data->rosterScheduleNamesForDate(day), (QStringList{u"Front"_s, u"Kitchen"_s}));
    const auto parts = data->rosterClientShiftsForDate(day);
    ASSERT_EQ(parts.size(), 3U);
    EXPECT_EQ(parts[0].partName, u"Morning"_s);

    // `parts[0]` is the morning, so this asks for one schedule and one day part together.
    const auto morningFront = data->rosterEmployeeShiftsForDate(day, u"Front"_s, std::vector{parts[0]});
    ASSERT_EQ(morningFront.size(), 2U);
    EXPECT_EQ(morningFront[0]->shiftId, u"7701"_s) << "by start";
    // An absent argument means no restriction, while an empty list of day parts restricts to
    // nothing. The next lines hold the two apart.
    EXPECT_EQ(data->rosterEmployeeShiftsForDate(day, std::nullopt, std::nullopt).size(), 7U) << "no list: every shift";
    EXPECT_TRUE(data->rosterEmployeeShiftsForDate(day, std::nullopt, std::vector<older::ClientShift>{}).empty())
        << "an empty list keeps none, though no list was asked first";
    // The morning has two front shifts, so naming it twice gives 2 + 2 = 4: shifts are gathered
    // per listed day part and not made unique.
    EXPECT_EQ(data->rosterEmployeeShiftsForDate(day, u"Front"_s, std::vector{parts[0], parts[0]}).size(), 4U)
        << "a day part given twice lists its shifts twice";
    EXPECT_FALSE(data->rosterEarliestStartDateForDate(day, std::nullopt, std::vector<older::ClientShift>{}));
    const auto earliest = data->rosterEarliestStartDateForDate(day, std::nullopt, std::nullopt);
    const auto latest = data->rosterLatestEndDateForDate(day, std::nullopt, std::nullopt);
    // Both are dereferenced below, so the test stops here if either is absent.
    ASSERT_TRUE(earliest && latest);
    // 0:30 to 23:45 by the store's clock: an hour less or more than that on the days the clocks change.
    const QTimeZone zone("America/New_York");
    // Both ends are built in the store's zone, so the expected span follows the clock change:
    // 83,700 seconds on an ordinary day, 80,100 when an hour is skipped and 87,300 when one is
    // repeated.
    const QDateTime first(day, QTime(0, 30), zone);
    EXPECT_EQ(latest->secondsSince(*earliest), double(first.secsTo(QDateTime(day, QTime(23, 45), zone))));
    // The demo store's contacts are its people.
    ASSERT_TRUE(data->rosterContactForID(u"502"_s));
    EXPECT_EQ(data->rosterContactForID(u"502"_s)->phone, u"(207) 555-0187"_s);

    const auto dayNotes = data->dayNotes(day);
    ASSERT_TRUE(dayNotes);
    ASSERT_EQ(dayNotes->size(), 1U);
    EXPECT_EQ(dayNotes->front()->noteDate, day.toString(Qt::ISODate));

    // The role filter is read at each question, also for a day already remembered.
    data->storeFilter({}, {u"Kitchen"_s});
    // No load happens between the storing of the filter and this question, so the answer must come
    // from the remembered day with the filter applied on top.
    EXPECT_EQ(data->rosterScheduleNamesForDate(day), QStringList{u"Kitchen"_s});
    EXPECT_EQ(defaults->value(u"selectedRolesForRoster9100501"_s).toStringList(), QStringList{u"Kitchen"_s});
    data->storeFilter({}, {u"Seasonal"_s});
    // The stored filter is obeyed even when it matches nothing. The filter page treats the same
    // case differently: there a stored schedule the store no longer has opens with every schedule
    // on.
    EXPECT_TRUE(data->rosterScheduleNamesForDate(day).isEmpty()) << "a filter naming no role of the day";
    data->storeFilter({}, {});
    EXPECT_FALSE(defaults->contains(u"selectedRolesForRoster9100501"_s)) << "no filter, no key";
    EXPECT_EQ(data->rosterScheduleNamesForDate(day).size(), 2);
}

TEST_F(OlderRosterData, NotesAreKeptPerDayAndAFailedRequestKeepsTheDaysLastAnswer)
{
    const auto data = manager();
    const QDate today = olderRosterDemoToday();
    // Today's one note is fetched while the route still works. It is the answer that has to
    // survive the failures below.
    ASSERT_TRUE(test::await(data->rosterLoadDataWithRefresh(RosterDataManager::cacheFirstRefresh, today)));
    ASSERT_TRUE(data->dayNotes(today) && data->dayNotes(today)->size() == 1);

    // Only the notes route breaks. The roster route keeps answering, which is why the loads below
    // still return true.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/dayNotes/{clientId}/"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"BROKEN"_s, u"Broken"_s); },
        testserver::TestServer::Access::Protected);
    const QDate tomorrow = today.addDays(1);
    EXPECT_TRUE(test::await(data->rosterLoadDataWithRefresh(RosterDataManager::forcedRefresh, tomorrow)))
        << "the roster loaded; its notes did not";
    // Absent, not empty: an empty list would say that the day was asked and has no notes.
    EXPECT_FALSE(data->dayNotes(tomorrow)) << "never another day's notes";
    EXPECT_TRUE(data->dayNotes(today)) << "the other day keeps its own";

    EXPECT_TRUE(test::await(data->rosterLoadDataWithRefresh(RosterDataManager::forcedRefresh, today)));
    ASSERT_TRUE(data->dayNotes(today)) << "a failed request of the day keeps its last answer";
    EXPECT_EQ(data->dayNotes(today)->size(), 1U);
}

TEST_F(OlderRosterData, RefreshValuesOtherThanOneOrTwoFailAtOnce)
{
    const auto data = manager();
    server.clearRequests();
    // The value is not read as a set of flags: 3 has the bits of both 1 and 2, yet it is refused
    // like 0 and 7.
    for (const unsigned refresh : {0U, 3U, 7U})
        EXPECT_THROW((void)test::await(data->rosterLoadDataWithRefresh(refresh, olderRosterDemoToday())), DomainError)
            << refresh;
    // Only roster paths count, so other requests the running app may make do not disturb the
    // check.
    for (const auto &request : server.requests())
        EXPECT_FALSE(request.path.contains(u"/roster/"_s)) << "nothing was asked";
}

TEST_F(OlderRosterData, StalenessBannerAndAFirstLoadThatFails)
{
    const auto data = manager();
    EXPECT_TRUE(data->isDataStale(Instant::now())) << "never loaded";
    EXPECT_TRUE(data->shouldShowLoadDataErrorBanner(Instant::now()));

    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/roster/{date}/"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"BROKEN"_s, u"Broken"_s); },
        testserver::TestServer::Access::Protected);
    // A server error comes back as false and is kept in `dataLoadError`, unlike an unknown refresh
    // value, which throws.
    EXPECT_FALSE(
        test::await(data->rosterLoadDataWithRefresh(RosterDataManager::forcedRefresh, olderRosterDemoToday())));
    EXPECT_FALSE(data->hasPerformedInitialDataLoad()) << "nothing was ever loaded";
    EXPECT_TRUE(data->dataLoadError());
    EXPECT_FALSE(data->dayNotes(olderRosterDemoToday())) << "no notes asked without a roster";
    // Comparing the whole list also proves that the failure was recorded once.
    EXPECT_EQ(events, QStringList{u"Network/Problem Loading/Data Stale"_s});

    // Puts a working roster route back over the broken one, so the same manager goes from a failed
    // first load to a successful one.
    testserver::registerDemoOlderRoster(server);
    ASSERT_TRUE(test::await(data->rosterLoadDataWithRefresh(RosterDataManager::forcedRefresh, olderRosterDemoToday())));
    const auto loaded = data->dataLoadDate();
    ASSERT_TRUE(loaded);
    // The limit itself still counts as fresh: 300 seconds is not stale, 300.5 is. Times are taken
    // from the load's own date, so the test does not have to wait.
    EXPECT_FALSE(data->isDataStale(loaded->addingSeconds(300))) << "300 seconds is fresh";
    EXPECT_TRUE(data->isDataStale(loaded->addingSeconds(300.5)));
    EXPECT_FALSE(data->shouldShowLoadDataErrorBanner(loaded->addingSeconds(10)));

    // A failure after a load shows what was loaded: nothing is recorded for it.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/roster/{date}/"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"BROKEN"_s, u"Broken"_s); },
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(
        test::await(data->rosterLoadDataWithRefresh(RosterDataManager::forcedRefresh, olderRosterDemoToday())));
    EXPECT_TRUE(data->hasPerformedInitialDataLoad());
    // The one event is still that of the first failure; neither the successful load nor this later
    // failure added to it.
    EXPECT_EQ(events.size(), 1);
}

} // namespace
} // namespace kv
