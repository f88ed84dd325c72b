// The trade flows as the built app graph hands them out, signed in against the loopback server: the
// release and the swap's candidates price their shifts through the graph's earnings service before
// they show the estimate, and the classic design's release goes through the release modal.

#include "app/modules/myschedule/myscheduletestsupport.h"
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "main/appgraph.h"
#include "myschedule/tradeflowsprotocol.h"
#include "shell/registry/registry.h"
#include "trades/releaseshiftviewmodel.h"
#include "trades/shiftrelease.h"
#include "trades/swapviewmodels.h"

#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "support/testenv.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** A posted shift of the fixtures, on the first day of the range the server is asked for. */
ShiftDTOPtr graphPostedShift(std::int64_t id, std::int64_t owner, const QString &start, std::int64_t dayPart)
{
    // Start and length have to fit the time text each test passes by hand: 16:00 plus 300 minutes
    // is 21:00, shown as "4:00 PM - 9:00 PM", and 06:00 gives 11:00 AM.
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = id;
    shift->ownerID = owner;
    shift->startDate = kv::test::testToday().addDays(2).toString(Qt::ISODate);
    shift->startTime = start;
    shift->duration = 300;
    shift->jobID = 7;
    shift->roleID = 3;
    shift->locationID = 12;
    shift->dayPartID = dayPart;
    shift->clientID = 4021;
    // The same amount that the tests read as $75. The release test therefore also looks for the
    // cost request, and the swap test sets this to 0 so that its $75 cannot come from the fixture.
    shift->totalCost = 7500;
    return shift;
}

class GraphTradeFlows : public testing::Test {
protected:
    // The routes go in before the server listens, so the app's first request already finds them. A
    // failed assertion here makes GoogleTest skip the test body.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        ASSERT_TRUE(server.listen());
    }

    // Shuts the app down while the server member still exists, so requests under way at the end of
    // a test still have their server object.
    void TearDown() override { app.shutDown(); }

    // Compares method and path exactly and returns copies in the order the server lists them, so
    // back() is the last match. Without a match the vector is empty, and callers check that before
    // front() or back().
    [[nodiscard]] std::vector<testserver::Request> sentTo(const QByteArray &method, const QString &path) const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                out.push_back(request);
        return out;
    }

    // Reads app.graph, so call it after launch; the tests sign in first as well.
    [[nodiscard]] std::shared_ptr<MyScheduleTradeFlowsProtocol> flows() const
    {
        return app.graph->registry().resolve<MyScheduleTradeFlowsProtocol>();
    }

    // Declared before the app because members are destroyed in reverse order: the app goes first
    // and the server outlives it.
    testserver::TestServer server;
    LaunchedGraph app;
};

TEST_F(GraphTradeFlows, AReleasePricesItsShiftBeforeItShowsTheEstimate)
{
    ASSERT_TRUE(app.launch(server, u"trades-earnings"_s));
    ASSERT_TRUE(app.signIn(u"cole.cost"_s, u"Wharf-55"_s)); // a store that shows shift costs
    auto flow = flows()->releaseFlow(
        graphPostedShift(5003, 84, u"16:00"_s, 3), u"Evening"_s, u"Kitchen"_s, u"4:00 PM - 9:00 PM"_s, nullptr, true);
    // A plain pointer into flow.model, so flow has to stay in scope for as long as the pointer is
    // used.
    auto *release = qobject_cast<MyScheduleReleaseShiftViewModel *>(flow.model.get());
    ASSERT_TRUE(release);
    // Checked before the load, so that a request found afterwards can only come from
    // loadEstimatedEarnings().
    EXPECT_TRUE(sentTo("POST", u"/kv/rest/shifts/cost"_s).empty()) << "priced when the screen loads";
    await(release->loadEstimatedEarnings());
    const auto priced = sentTo("POST", u"/kv/rest/shifts/cost"_s);
    ASSERT_FALSE(priced.empty()) << "the release asks the earnings service for its shift's cost";
    bool named = false;
    // The body is an array of objects with an id each. A malformed body parses to an empty array
    // and a missing id reads as 0, so both leave named false and the message prints the body.
    for (const QJsonValue &value : QJsonDocument::fromJson(priced.back().body).array())
        named = named || value.toObject().value(u"id"_s).toInteger() == 5003;
    EXPECT_TRUE(named) << priced.back().body.toStdString();
    // 300 minutes at the server's rate, in whole dollars before tips.
    EXPECT_EQ(release->estimatedEarnings(), u"My Estimated Earnings: $75 + tips"_s);
}

TEST_F(GraphTradeFlows, ASwapPricesTheUsersShiftThenItsCandidates)
{
    ASSERT_TRUE(app.launch(server, u"trades-swap-earnings"_s));
    ASSERT_TRUE(app.signIn(u"cole.cost"_s, u"Wharf-55"_s)); // a store that shows shift costs
    auto own = graphPostedShift(5003, 84, u"16:00"_s, 3);
    own->totalCost = 0;
    auto flow = flows()->swapFlow(own, {}, true);
    auto *candidates = qobject_cast<MyScheduleSwapWithViewModel *>(flow.model.get());
    ASSERT_TRUE(candidates);
    EXPECT_EQ(candidates->myShiftEarnings(), QString()) << "not priced before the screen loads";
    ASSERT_TRUE(candidates->fetchData());
    ASSERT_TRUE(QTest::qWaitFor([&] { return candidates->isDataFetched(); }, 10000));
    EXPECT_EQ(candidates->myShiftEarnings(), u"My Estimated Earnings: $75 + tips"_s);
    // The caller still holds this record, so the estimate must be reached without writing the
    // price through the shared pointer.
    EXPECT_EQ(own->totalCost, 0) << "the day's own record stays as it was loaded";
    // With no candidates the wait below would be met by the request for the user's own shift
    // alone, and front() would have nothing to return.
    ASSERT_FALSE(candidates->candidates().isEmpty());
    // Then each candidate, in its week without the user's shift, once the list shows.
    const std::size_t rows = std::size_t(candidates->candidates().size());
    // One request for the user's shift and at least one per row: three candidates need four.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/cost"_s).size() >= 1 + rows; }, 10000))
        << sentTo("POST", u"/kv/rest/shifts/cost"_s).size();
    const qint64 first = candidates->possibleSwaps().front()->shiftID;
    // Looks through all the cost requests, as the test does not rely on which of them carries the
    // first candidate.
    bool named = false;
    for (const auto &request : sentTo("POST", u"/kv/rest/shifts/cost"_s))
        for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array())
            named = named || value.toObject().value(u"id"_s).toInteger() == first;
    EXPECT_TRUE(named) << "the first candidate was priced";
    // A request that has reached the server says nothing about its answer, so the rows are polled
    // until each shows an amount.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const SwapCandidateRow &row : candidates->candidates())
                if (!row.earnings.startsWith(u"My Estimated Earnings: $"_s))
                    return false;
            return true;
        },
        10000));
}

TEST_F(GraphTradeFlows, TheClassicDesignReleasesThroughTheClassicReleaseScreen)
{
    ASSERT_TRUE(app.launch(server, u"trades-classic"_s));
    ASSERT_TRUE(app.signIn(u"omar.idle"_s, u"Quay-1981"_s)); // a store on the classic schedule
    auto flow = flows()->releaseFlow(
        graphPostedShift(5006, 81, u"06:00"_s, 1), u"Morning"_s, u"Kitchen"_s, u"6:00 AM - 11:00 AM"_s, nullptr, false);
    ASSERT_TRUE(flow.model);
    EXPECT_EQ(flow.page.fileName(), u"MyScheduleReleaseShiftView.qml"_s);
    auto *release = qobject_cast<MyScheduleReleaseShiftViewModel *>(flow.model.get());
    ASSERT_TRUE(release);
    EXPECT_EQ(release->timeInterval(), u"6:00 AM - 11:00 AM"_s);
    // Attached before the release starts, since a spy counts only the signals sent after it is
    // made.
    QSignalSpy succeeded(release, &TradeFlowModel::succeeded);
    ASSERT_TRUE(release->performRelease());
    ASSERT_TRUE(QTest::qWaitFor([release] { return !release->isBusy(); }, 20000));
    EXPECT_EQ(succeeded.size(), 1);
    const auto sent = sentTo("POST", u"/kv/rest/shifts/5006/release"_s);
    ASSERT_EQ(sent.size(), 1u);
    // No reason was set on the model, so this is the one it starts with.
    EXPECT_EQ(QJsonDocument::fromJson(sent.front().body).object().value(u"reason"_s).toString(), u"Personal"_s);
}

} // namespace
} // namespace kv::test
