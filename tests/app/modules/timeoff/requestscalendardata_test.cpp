// The requests calendar's data over the data cache and the loopback server: a failed step stops the
// load, and whether the calendar then counts its data as current depends on how old that data is; the
// app's analytics hear of stale data once per failed load.

#include "app/datacache/datacacheharness.h"

#include "timeoff/requestsdelegateimpl.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

using Event = std::array<QString, 3>;

class RequestsCalendarData : public testing::Test {
protected:
    RequestsCalendarData() { h.signIn(); }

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
        try {
            await(data.requestsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always, Instant::now()));
            return true;
        } catch (...) {
            return false;
        }
    }

    [[nodiscard]] qsizetype askedFor(const QString &prefix) const
    {
        return std::ranges::count_if(
            h.server.requests(), [&](const testserver::Request &r) { return r.path.startsWith(prefix); });
    }

    DataCacheHarness h;
    std::vector<Event> events;
    RequestsDelegateImpl data{QPointer<KVDataCache>(h.cache.get()),
        [this](const QString &category, const QString &action, const QString &label) {
            events.push_back({category, action, label});
        }};
};

TEST_F(RequestsCalendarData, AFailedRequestsStepStopsTheLoadAndOnlyDataOlderThan300SecondsCountsAsStale)
{
    ASSERT_TRUE(load());
    EXPECT_TRUE(data.loadSuccessful());
    EXPECT_EQ(askedFor(u"/kv/rest/request/getTimeOff/"_s), 2) << "the requests' six months, then the year";
    const Event stale{u"Network"_s, u"Problem Loading"_s, u"Data Stale"_s};

    failRequests();
    const struct {
        const char *name;
        double secondsLater;
        bool current;
    } cases[] = {{"200 seconds after the last load", 200, true}, {"301 seconds after it", 101, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        h.advance(c.secondsLater);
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
    EXPECT_TRUE(data.loadSuccessful()) << "nothing failed yet";
    EXPECT_FALSE(load());
    EXPECT_FALSE(data.loadSuccessful());
    EXPECT_EQ(events, (std::vector<Event>{{u"Network"_s, u"Problem Loading"_s, u"Data Stale"_s}}));
}

} // namespace
} // namespace kv::test
