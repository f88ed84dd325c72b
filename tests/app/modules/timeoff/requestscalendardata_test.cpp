// The requests calendar's data over the data cache and the loopback server: a failed step stops the
// load, and whether the calendar then counts its data as current depends on how old that data is; the
// app's analytics hear of stale data once per failed load. A new request's shift editor over that data.

#include "app/datacache/datacacheharness.h"

#include "timeoff/requestscalendarscreens.h"
#include "timeoff/requestsdelegateimpl.h"
#include "timeoff/requestshiftchoosercontroller.h"
#include "uicore/forms/formmodel.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

using Event = std::array<QString, 3>;

// Shared setup for the tests below: a signed-in harness, a calendar data object over the harness's
// cache, and a log of the analytics events it sends. Each test gets a fresh fixture, so routes and
// events never carry over from one test to another.
class RequestsCalendarData : public testing::Test {
protected:
    RequestsCalendarData() { h.signIn(); }

    // From this call on, the requests step answers 500 for every start and end date. Nothing here
    // puts the working route back, so a test that needs a good load must run it first.
    void failRequests()
    {
        h.server.addRoute(
            testserver::Method::Get, u"/kv/rest/request/get/{start}/{end}/"_s,
            [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
            testserver::TestServer::Access::Protected);
    }

    /** One full load; whether it succeeded. */
    bool load()
    {
        // Whatever the awaited load throws becomes false. The tests read the consequences from
        // `loadSuccessful()`, the recorded events and the server's request log instead of from the
        // exception.
        try {
            await(data.requestsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always, Instant::now()));
            return true;
        } catch (...) {
            return false;
        }
    }

    // Matches by prefix because the rest of the path varies, and counts everything logged since
    // the last `clearRequests()`.
    [[nodiscard]] qsizetype askedFor(const QString &prefix) const
    {
        return std::ranges::count_if(
            h.server.requests(), [&](const testserver::Request &r) { return r.path.startsWith(prefix); });
    }

    // Declaration order matters: `data` is built from the harness's cache and its callback writes
    // to `events`, so both come before it and are destroyed after it.
    DataCacheHarness h;
    std::vector<Event> events;
    RequestsDelegateImpl data{QPointer<KVDataCache>(h.cache.get()), *TimeZone::named(u"America/New_York"_s),
        [this](const QString &category, const QString &action, const QString &label) {
            events.push_back({category, action, label});
        }};
};

TEST_F(RequestsCalendarData, AFailedRequestsStepStopsTheLoadAndOnlyDataOlderThan300SecondsCountsAsStale)
{
    // This good load sets the moment from which the age of the data is measured; the failed loads
    // below do not move it.
    ASSERT_TRUE(load());
    EXPECT_TRUE(data.loadSuccessful());
    EXPECT_EQ(askedFor(u"/kv/rest/request/getTimeOff/"_s), 2) << "the requests' six months, then the year";
    const Event stale{u"Network"_s, u"Problem Loading"_s, u"Data Stale"_s};

    failRequests();
    // `secondsLater` is the step from the previous case, not from the load: 200, then 101 more,
    // makes 301. The cases therefore depend on their order.
    const struct {
        const char *name;
        double secondsLater;
        bool current;
    } cases[] = {{"200 seconds after the last load", 200, true}, {"301 seconds after it", 101, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        h.advance(c.secondsLater);
        // Without clearing both logs, the two time off requests of the good load would be counted
        // again in this pass.
        h.server.clearRequests();
        events.clear();
        EXPECT_FALSE(load());
        EXPECT_EQ(data.loadSuccessful(), c.current);
        EXPECT_EQ(events, c.current ? std::vector<Event>{} : std::vector<Event>{stale});
        // The requests' own load brings the time off of its six months along; the calendar's year of time
        // off is the next step, never taken.
        EXPECT_EQ(askedFor(u"/kv/rest/request/getTimeOff/"_s), 1) << "no later step after a failed one";
    }
}

TEST_F(RequestsCalendarData, ACalendarThatNeverLoadedIsStaleAfterAFailedLoad)
{
    failRequests();
    // True here means only that no load has failed, not that there is any data.
    EXPECT_TRUE(data.loadSuccessful()) << "nothing failed yet";
    EXPECT_FALSE(load());
    EXPECT_FALSE(data.loadSuccessful());
    EXPECT_EQ(events, (std::vector<Event>{{u"Network"_s, u"Problem Loading"_s, u"Data Stale"_s}}));
}

/** Keeps the requests the create screen hands back. */
class RecordingCalendarScreens final : public RequestsCalendarCRUDDelegate {
public:
    void createCRUDRequestType(QString, Instant, Instant, std::set<std::int64_t> clientShifts, QString) override
    {
        created.push_back(std::move(clientShifts));
    }
    void cancelCRUDRequest() override {}
    void updateCRUDRequestID(std::int64_t, QString) override {}
    void deleteCRUDRequestID(std::int64_t) override {}

    std::vector<std::set<std::int64_t>> created;
};

TEST_F(RequestsCalendarData, TheNewRequestsShiftEditorTakesEachFlipAtOnceAndKeepsOneShiftOn)
{
    ASSERT_TRUE(load());
    const QList<older::RequestRecord> parts = data.dayParts();
    // With two or more shifts, the loop below switches at least one off and still leaves the last
    // one on.
    ASSERT_GE(parts.size(), 2) << "the store has shifts to choose from";
    const auto idOf = [](const older::RequestRecord &part) { return part.value(u"id"_s).toLongLong(); };
    const std::int64_t last = idOf(parts.back());

    // The setup holds plain pointers to `screens` and `data`, so both must outlive `create`.
    RecordingCalendarScreens screens;
    RequestsCalendarCreateRequestViewController::Setup setup;
    setup.delegate = &screens;
    setup.requestsDelegate = &data;
    setup.requestType = u"0"_s;
    setup.title = u"Request Off"_s;
    setup.day = Instant::now();
    RequestsCalendarCreateRequestViewController create(setup);
    // The ids form a set, so equal sizes also show that no two shifts share an id.
    EXPECT_EQ(create.clientShiftIDs().size(), std::size_t(parts.size())) << "every shift at first";

    create.form()->tap(u"shifts"_s);
    RequestShiftChooserController *chooser = create.shiftChooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->mode(), RequestShiftChooserController::Mode::eachFlip);
    EXPECT_EQ(chooser->chosen().size(), parts.size());
    // Stops one short of the end: with three shifts, the first two go off and the third stays on.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        chooser->rows()->toggle(QString::number(idOf(parts[i])), false);
    EXPECT_EQ(create.clientShiftIDs(), std::set<std::int64_t>{last}) << "each flip applies without Done";
    EXPECT_EQ(create.form()->row(u"shifts"_s)->value, parts.back().value(u"name"_s)) << "the row under it follows";
    chooser->rows()->toggle(QString::number(last), false);
    EXPECT_EQ(create.clientShiftIDs(), std::set<std::int64_t>{last}) << "the last shift on stays on";

    // `chooser` is not used after this; the reopened editor is fetched anew from `create`.
    chooser->done();
    EXPECT_FALSE(create.shiftChooser()) << "Done closes the editor";
    create.form()->tap(u"shifts"_s);
    ASSERT_TRUE(create.shiftChooser());
    EXPECT_EQ(create.shiftChooser()->chosen(), QList<qint64>{last}) << "opened again, it shows the choice";
    create.closeChooser();

    create.done();
    ASSERT_EQ(screens.created.size(), 1u);
    EXPECT_EQ(screens.created.front(), std::set<std::int64_t>{last});
}

} // namespace
} // namespace kv::test
