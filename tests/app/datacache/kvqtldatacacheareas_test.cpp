/*
 * Puts the areas of the log-book cache that share the same refresh rules through one parameterised
 * scenario, then covers the library and the event writes with tests of their own. Each area is
 * described by data and small functions, so the scenario can load it, look at it, break its route
 * and restore it without knowing which one it has. The steps of the scenario build on each other:
 * the failures need data from a first good load, and the ageing needs the working routes back.
 * Event writes are checked against a range loaded beforehand, which they must leave as it was.
 */
#include "datacacheharness.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;

/** One area of the log-book cache behind its gate: where it loads from and how to see it holds data. */
struct QTLAreaCase {
    // Becomes the suffix of the test's name, so it has to be unique among the cases and made of
    // characters GoogleTest accepts in a name.
    const char *name;
    // The key under which the cache files the area's date and error, and by which it purges the
    // area.
    std::uint64_t bit;
    // Takes the cache as an argument because the cases are created before any fixture exists.
    std::function<QCoro::Task<KVDataCacheLoadResult>(KVQTLDataCache &, Policy)> load;
    std::function<bool(const KVQTLDataCache &)> holds;
    // The path as requested, with its values filled in, used for counting. The route below may be
    // a pattern: /2024/7/1 here is served by /{year}/{month}/{day} there.
    QString path;
    /** The route the failures replace, and how to put the area's own routes back. */
    QString failingRoute;
    // Registers the area's routes anew, which displaces the failing handler.
    void (*restore)(testserver::TestServer &);
    // Seconds for which a load stays fresh; the test moves the clock one second beyond it.
    int age;
};

// Each case gets a fixture of its own, so one area's failures, purge and clock do not reach the
// next.
class KVQTLDataCacheAreas : public testing::TestWithParam<QTLAreaCase> {
protected:
    KVQTLDataCacheAreas() { h.signIn(); }
    DataCacheHarness h;
    KVQTLDataCache &qtl = h.cache->qtlDataCache();
};

// An area passes through five states in turn: loaded, fresh, failed but still holding its data,
// aged offline and then online, and purged. A new area gets all of these checks by adding a case
// below.
TEST_P(KVQTLDataCacheAreas, FreshAnswersFromMemoryFailuresKeepDataDateAndSayWhy)
{
    const QTLAreaCase &area = GetParam();
    const KVDataCacheLoadResult first = await(area.load(qtl, Policy::always));
    ASSERT_EQ(first.response, Response::loaded);
    EXPECT_FALSE(first.error);
    EXPECT_TRUE(area.holds(qtl));
    // Kept for the comparison after each failure, where the clock has not moved. The check that it
    // has a value keeps two absent dates from passing as equal.
    const auto loadedAt = qtl.lastRefresh(area.bit);
    ASSERT_TRUE(loadedAt);
    EXPECT_EQ(await(area.load(qtl, Policy::ifExpired)).response, Response::unchanged);
    // Two loads have run, the forced one and this one under ifExpired, yet the path was requested
    // once.
    EXPECT_EQ(h.countAt(area.path), 1) << "fresh: from memory";

    // An error status and a readable-looking 200 with HTML in it must be treated alike, as
    // failures with an error attached.
    const testserver::Handler failures[] = {
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
        [](const testserver::Request &) { return testserver::Response::html("<html>maintenance</html>"); },
    };
    for (const auto &failure : failures) {
        h.server.addRoute(
            testserver::Method::Get, area.failingRoute, failure, testserver::TestServer::Access::Protected);
        // The load has to be forced, since the data is still fresh and ifExpired would answer from
        // memory without meeting the failing route.
        const KVDataCacheLoadResult failed = await(area.load(qtl, Policy::always));
        EXPECT_EQ(failed.response, Response::failed);
        EXPECT_TRUE(failed.error);
        EXPECT_TRUE(qtl.lastRefreshError(area.bit));
        EXPECT_TRUE(area.holds(qtl)) << "the earlier data stays";
        EXPECT_EQ(qtl.lastRefresh(area.bit), loadedAt) << "and so does its date";
    }

    // Offline nothing is stale; online an aged area reloads and the error goes.
    area.restore(h.server);
    // For an age of 300 the clock moves 301 seconds, so the area is stale and the offline check
    // below cannot pass merely because the data is fresh.
    h.advance(area.age + 1);
    h.reachable = false;
    h.server.clearRequests();
    EXPECT_EQ(await(area.load(qtl, Policy::ifExpired)).response, Response::unchanged);
    EXPECT_EQ(h.server.requestCount(), 0);
    h.reachable = true;
    EXPECT_EQ(await(area.load(qtl, Policy::ifExpired)).response, Response::loaded);
    // A successful load clears the error left by the failures; until then it stands beside the
    // good data.
    EXPECT_FALSE(qtl.lastRefreshError(area.bit));

    qtl.purgeCachedData(area.bit);
    EXPECT_FALSE(area.holds(qtl));
    EXPECT_FALSE(qtl.lastRefresh(area.bit));
}

// The ages differ by area: 1 second for the dashboard, 300 for the events and the library. The
// last argument turns each case's name into the test's suffix in place of a bare index.
INSTANTIATE_TEST_SUITE_P(All, KVQTLDataCacheAreas,
    testing::Values(QTLAreaCase{"dashboard", QTLDataCacheKey::dashboard,
                        [](KVQTLDataCache &c, Policy p) { return c.dashboardLoadWithRefresh(p); },
                        [](const KVQTLDataCache &c) { return c.dashboardInfo().has_value(); },
                        u"/kv/rest/qtl/dashboard"_s, u"/kv/rest/qtl/dashboard"_s, testserver::registerLogBookRoutes, 1},
        QTLAreaCase{"eventsCalendar", QTLDataCacheKey::eventsCalendar,
            [](KVQTLDataCache &c, Policy p) { return c.calendarViewLoadWithRefresh(2024, 7, 1, 7, p); },
            [](const KVQTLDataCache &c) { return c.eventsCalendarEvents().has_value(); },
            u"/kv/rest/qtl/calendar/view/2024/7/1"_s, u"/kv/rest/qtl/calendar/view/{year}/{month}/{day}"_s,
            testserver::registerLogBookRoutes, 300},
        QTLAreaCase{"library", QTLDataCacheKey::library,
            [](KVQTLDataCache &c, Policy p) { return c.libraryDocumentsLoadWithRefresh(p); },
            [](const KVQTLDataCache &c) { return c.libraryDocuments().has_value(); }, u"/kv/rest/qtl/library"_s,
            u"/kv/rest/qtl/library"_s, testserver::registerLibraryRoutes, 300}),
    [](const auto &info) { return std::string(info.param.name); });

// The harness is declared before the cache reference that is taken from it, and the session is
// signed in before each test.
class KVQTLDataCacheLibraryAndEvents : public testing::Test {
protected:
    KVQTLDataCacheLibraryAndEvents() { h.signIn(); }
    DataCacheHarness h;
    KVQTLDataCache &qtl = h.cache->qtlDataCache();
};

// Documents and categories load through separate calls but share one key, so an error from either
// shows on that key and one purge clears both.
TEST_F(KVQTLDataCacheLibraryAndEvents, TheLibraryHoldsDocumentsAndCategoriesUnderOneDate)
{
    ASSERT_EQ(await(qtl.libraryDocumentsLoadWithRefresh(Policy::ifExpired)).response, Response::loaded);
    const auto documents = qtl.libraryDocuments();
    ASSERT_TRUE(documents);
    ASSERT_EQ(documents->size(), 2u);
    EXPECT_EQ(documents->front().id, 501);
    EXPECT_EQ(documents->front().name, u"Food safety handbook"_s);

    ASSERT_EQ(await(qtl.libraryCategoriesLoad()).response, Response::loaded);
    const auto categories = qtl.libraryCategories();
    ASSERT_TRUE(categories);
    ASSERT_EQ(categories->size(), 4u) << "a category whose flags are null still reads";
    EXPECT_EQ(categories->front().categoryID, 4u);
    EXPECT_EQ(categories->front().name, u"Safety"_s);

    // A failed category list keeps the categories and records its error on the shared area.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/library/category"_s,
        [](const testserver::Request &) { return testserver::Response::rawJson(R"({"categories": []})"); },
        testserver::TestServer::Access::Protected);
    // The body is valid JSON but an object where a list is expected. It has to count as a failure,
    // not as a list without categories.
    EXPECT_EQ(await(qtl.libraryCategoriesLoad()).response, Response::failed);
    EXPECT_EQ(qtl.libraryCategories()->size(), 4u);
    EXPECT_TRUE(qtl.lastRefreshError(QTLDataCacheKey::library));

    qtl.purgeCachedData(QTLDataCacheKey::all);
    EXPECT_FALSE(qtl.libraryDocuments());
    EXPECT_FALSE(qtl.libraryCategories());
    // The purge also drops the recorded error, so the area starts again with no trace of the
    // failed load.
    EXPECT_FALSE(qtl.lastRefreshError(QTLDataCacheKey::library));
}

// An event without an id, since the server assigns one on creation. The title can be reset by a
// test to get an event the server refuses.
older::EventsCalendarEventDTO inventoryDay()
{
    older::EventsCalendarEventDTO event;
    event.eventTitle = u"Inventory"_s;
    event.eventDescription = u"Count the back room"_s;
    event.allDay = true;
    return event;
}

// Create, update and delete each report their own outcome and leave the held range alone, so a
// caller who wants to see the change has to load the range again.
TEST_F(KVQTLDataCacheLibraryAndEvents, EventWritesAnswerTheSavedEventAndChangeNothingHeld)
{
    ASSERT_EQ(await(qtl.calendarViewLoadWithRefresh(2024, 7, 1, 7, Policy::always)).response, Response::loaded);
    // A copy of its own, so the comparison at the end is with the state before the writes.
    const auto events = qtl.eventsCalendarEvents();

    const auto created = await(qtl.calendarCreateEvent(inventoryDay()));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->eventID, 63u) << "the id the server gave";
    EXPECT_EQ(created->eventTitle, u"Inventory"_s);
    const auto posted = h.requestsAt(u"/kv/rest/qtl/calendar"_s);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].method, "POST");
    const QJsonObject body = QJsonDocument::fromJson(posted[0].body).object();
    EXPECT_EQ(body.value(u"title"_s).toString(), u"Inventory"_s);
    EXPECT_TRUE(body.value(u"allDay"_s).toBool());

    // Also a copy: changing its title or id does not touch the event in the cache.
    older::EventsCalendarEventDTO held = qtl.eventsCalendarEvents()->front();
    held.eventTitle = u"Moved"_s;
    // Makes the server reject the next call once, to show that a write is repeated after the
    // session is refreshed just as a load is.
    h.expireAccessToken();
    const auto updated = await(qtl.calendarUpdateEvent(held));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->eventTitle, u"Moved"_s);
    const auto put = h.requestsAt(u"/kv/rest/qtl/calendar/%1"_s.arg(held.eventID));
    ASSERT_EQ(put.size(), 2) << "the rejected call and its repeat";
    // The repeat has to keep the method; the second of the two recorded requests is the one that
    // took effect.
    EXPECT_EQ(put[1].method, "PUT");

    EXPECT_TRUE(await(qtl.calendarDeleteEvent(held)));
    // The server has no event 62 to delete, so its refusal must come back as false instead of
    // passing for success.
    held.eventID = 62;
    EXPECT_FALSE(await(qtl.calendarDeleteEvent(held))) << "a 404 is no deletion";
    older::EventsCalendarEventDTO untitled = inventoryDay();
    untitled.eventTitle.reset();
    // A refusal comes back as an empty result, and as the last line of the test shows, no alert is
    // raised for it.
    EXPECT_FALSE(await(qtl.calendarCreateEvent(untitled))) << "a refused event";

    EXPECT_EQ(qtl.eventsCalendarEvents()->size(), events->size()) << "the screens reload the range themselves";
    // The first event was updated to "Moved" and then deleted on the server, yet the held copy
    // still has its old title.
    EXPECT_EQ(qtl.eventsCalendarEvents()->front().eventTitle, events->front().eventTitle);
    EXPECT_TRUE(h.shownAlerts.empty());
}

} // namespace
