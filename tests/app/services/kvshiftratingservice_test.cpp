#include "olderroadharness.h"

#include "models/kvmappedmodel.h"
#include "services/kvshiftratingservice.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Ratings = KVShiftRatingService;

QString ratingOutcome(const std::function<void()> &run)
{
    try {
        run();
        return u"ok"_s;
    } catch (const KVWebServiceClientError &e) {
        return u"http %1"_s.arg(e.statusCode());
    }
}

class KVShiftRatingServiceTest : public testing::Test {
protected:
    KVShiftRatingServiceTest() : host(h.context, &h.center) { testserver::registerShiftRatingRoutes(h.server); }

    Ratings::Client client() { return Ratings::sharedClient(host); }

    OlderRoadHarness h;
    KVWebClientHost host;
};

TEST_F(KVShiftRatingServiceTest, ThePendingShiftIsReadRatedAndTheSummaryAskedInMilliseconds)
{
    h.signIn();
    const auto pending = await(Ratings::loadShiftToRate(client(), u"77"_s));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->shiftId, 501);
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/shiftRating/77/pending/latest");

    const auto reasons = await(Ratings::loadFactors(client()));
    EXPECT_TRUE(reasons.value_or(QByteArray()).contains("Too busy"));

    older::ShiftRating rating = older::ShiftRating::initWithShiftRatingPending(*pending);
    rating.rating = 4;
    rating.reason = u"2"_s;
    EXPECT_EQ(ratingOutcome([&] { await(Ratings::createShiftRating(client(), rating)); }), u"ok"_s);
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/shiftRating");
    rating.shiftId = 502;
    EXPECT_EQ(ratingOutcome([&] { await(Ratings::createShiftRating(client(), rating)); }), u"http 409"_s);
    rating.rating = 9;
    EXPECT_EQ(ratingOutcome([&] { await(Ratings::createShiftRating(client(), rating)); }), u"http 422"_s);

    // One week, 1 to 8 July 2024 UTC.
    const Instant start = Instant::fromSecondsSince1970(1719792000);
    const auto summary
        = await(Ratings::loadResults(client(), u"4021"_s, start, Instant{start.secondsSince1970 + 604800}));
    // The server answers a count table by rating value.
    EXPECT_TRUE(summary.value_or(QByteArray()).contains("\"4\": 22"));
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/shiftRating/4021/summary");
    EXPECT_EQ(h.server.lastRequest()->encodedQuery, "startDate=1719792000000&endDate=1720396800000");
    EXPECT_EQ(
        ratingOutcome([&] { (void)await(Ratings::loadResults(client(), u"4022"_s, start, start)); }), u"http 403"_s);
}

TEST_F(KVShiftRatingServiceTest, SummaryMomentsAreWholeMillisecondsNeverBelowZero)
{
    EXPECT_EQ(Ratings::summaryMilliseconds(Instant::fromSecondsSince1970(1.9999)), 1999u);
    EXPECT_EQ(Ratings::summaryMilliseconds(Instant::fromSecondsSince1970(-5)), 0u);
    EXPECT_EQ(Ratings::summaryMilliseconds(Instant::fromSecondsSince1970(std::nan(""))), 0u);
}

TEST_F(KVShiftRatingServiceTest, NothingToRateIsNoShiftAndARejectedSessionIsRepeatedOnce)
{
    h.signIn(u"omar.idle"_s, u"Quay-1981"_s);
    EXPECT_FALSE(await(Ratings::loadShiftToRate(client(), u"81"_s)));

    h.expireAccessToken();
    EXPECT_FALSE(await(Ratings::loadShiftToRate(client(), u"81"_s)));
    EXPECT_EQ(h.requestsAt(u"/kv/rest/shiftRating/81/pending/latest"_s).size(), 3);
}

TEST_F(KVShiftRatingServiceTest, ASecondRejectionReachesTheCallerAndAResetClientCarriesTheSessionOfItsMoment)
{
    h.signIn();
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/shiftRating/reasons"_s,
        [](const testserver::Request &) { return testserver::Response::error(401, u"TOKEN_INVALID"_s, u"No"_s); });
    EXPECT_EQ(ratingOutcome([&] { (void)await(Ratings::loadFactors(client())); }), u"http 401"_s);
    EXPECT_EQ(h.requestsAt(u"/kv/rest/shiftRating/reasons"_s).size(), 2) << "sent a second time, not a third";

    const auto before = client();
    Ratings::resetClient(host);
    const auto after = client();
    EXPECT_NE(after, before);
    EXPECT_EQ(client(), after) << "one client until the next reset";
    h.signIn(u"omar.idle"_s, u"Quay-1981"_s);
    EXPECT_FALSE(await(Ratings::loadShiftToRate(after, u"81"_s)));
    EXPECT_EQ(h.requestsAt(u"/kv/rest/shiftRating/81/pending/latest"_s).last().header("Authorization"),
        h.accessToken().toUtf8());
}

} // namespace
