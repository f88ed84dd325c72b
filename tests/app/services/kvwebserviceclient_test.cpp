/*
 * Checks the shared JSON clients of the older services end to end against a loopback server: which
 * headers leave, when a rejected call is sent again and when a client is replaced. The host hands
 * out one client per service class, while the repeat count is common to all of them. A repeat, a
 * forced refresh or the notice of cleaned data makes the host hand out a new client. The tests
 * therefore compare clients taken before and after a call, and count requests at one path to tell
 * a repeat from a reported failure.
 */
#include "olderroadharness.h"

#include "models/kvmappedmodel.h"
#include "services/kvshiftratingservice.h"
#include "services/kvssoservice.h"
#include "services/kvwebserviceclient.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;
using namespace kv::testserver;

namespace {

class KVWebServiceClientTest : public testing::Test {
protected:
    KVWebServiceClientTest() : host(h.context, &h.center) {}

    // Asks the host for the client on each call, so a client rebuilt by an earlier failure is
    // picked up here.
    std::optional<older::SSOTokenDTO> webClock()
    {
        return await(KVSSOService::webClockSSO(KVSSOService::sharedClient(host)));
    }

    // Has to stay above host, which is built from its context and center; members are initialised
    // in this order and destroyed in reverse.
    OlderRoadHarness h;
    KVWebClientHost host;
};

TEST_F(KVWebServiceClientTest, TheWebClockPairWithTheSessionsHeadersOfTheMoment)
{
    h.signIn();
    const auto pair = webClock();
    // Stops the test on an empty field, because the next line dereferences tokenKey.
    ASSERT_TRUE(pair && pair->tokenKey && pair->refreshToken);
    EXPECT_TRUE(h.directory->ssoTokens().isValid(*pair->tokenKey));
    const auto sent = h.requestsAt(u"/kv/rest/new/webclock/sso"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].header("Client-Pod"), "pod-7");
    EXPECT_TRUE(sent[0].body.isEmpty());

    // The token is taken when a request leaves, not when the client was made.
    const auto client = KVSSOService::sharedClient(host);
    await(h.session->purgeAll());
    // Also clears the recorded requests, so last() below can only be the call made with the older
    // client.
    h.signIn();
    (void)await(KVSSOService::webClockSSO(client));
    EXPECT_EQ(h.requestsAt(u"/kv/rest/new/webclock/sso"_s).last().header("Authorization"), h.accessToken().toUtf8());
}

TEST_F(KVWebServiceClientTest, OnlyTheFirstRejectionRunsOnceMoreAndLaterFailuresRefreshTheTokenInstead)
{
    const QString webClockPath = u"/kv/rest/new/webclock/sso"_s;
    h.signIn();
    const auto first = KVSSOService::sharedClient(host);
    EXPECT_EQ(KVSSOService::sharedClient(host), first) << "one client per class";
    h.expireAccessToken();
    ASSERT_TRUE(webClock());
    EXPECT_EQ(h.requestsAt(webClockPath).size(), 2);
    EXPECT_NE(KVSSOService::sharedClient(host), first) << "the repeat went to a new client";
    EXPECT_EQ(host.badAuthRepeatCount(), 1) << "a success does not lower the count";

    // From now on a rejection is not repeated: the token is refreshed by force and the client rebuilt.
    h.expireAccessToken();
    const auto beforeRejection = KVSSOService::sharedClient(host);
    // A baseline taken after the first round, whose repeat already needed a renewed token, so that
    // the + 1 below counts only the renewal caused by the later rejection.
    const int refreshesBefore = h.requestsTo(u"/kv/rest/auth/v1/refresh"_s);
    try {
        (void)webClock();
        ADD_FAILURE() << "the later rejection reaches the caller";
    } catch (const KVWebServiceClientError &e) {
        EXPECT_EQ(e.statusCode(), 401);
    }
    EXPECT_EQ(h.requestsAt(webClockPath).size(), 3) << "not repeated";
    EXPECT_NE(KVSSOService::sharedClient(host), beforeRejection) << "the client was rebuilt";
    EXPECT_EQ(host.badAuthRepeatCount(), 1);
    ASSERT_TRUE(webClock()) << "the next call goes out with the refreshed token";
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), refreshesBefore + 1);

    // Any failure judged while the count is raised forces a refresh, also one that is not a rejection.
    h.server.addRoute(
        Method::Get, webClockPath, [](const Request &) { return Response::error(500, u"BOOM"_s, u"Down"_s); });
    EXPECT_THROW((void)webClock(), KVWebServiceClientError);
    // The total so far is 2 for the first call and its repeat, 1 for the later rejection, 1 for
    // the success after the refresh and 1 for this 500, which makes 5; a repeat would make it 6.
    EXPECT_EQ(h.requestsAt(webClockPath).size(), 5) << "not repeated";
    EXPECT_EQ(host.badAuthRepeatCount(), 1);
    EXPECT_TRUE(h.session->isForcedRefreshPending());
}

TEST_F(KVWebServiceClientTest, TheCountIsSharedSoAnotherServicesFailureRefreshesWithoutARepeat)
{
    // The harness does not register these routes itself.
    testserver::registerShiftRatingRoutes(h.server);
    h.signIn();
    h.expireAccessToken();
    // Uses up the single repeat on the web-clock service, which leaves the count at 1 before the
    // rating service has sent anything.
    ASSERT_TRUE(webClock());
    ASSERT_EQ(host.badAuthRepeatCount(), 1);

    h.expireAccessToken();
    const auto ratings = KVShiftRatingService::sharedClient(host);
    EXPECT_THROW((void)await(KVShiftRatingService::loadShiftToRate(ratings, u"81"_s)), KVWebServiceClientError);
    EXPECT_EQ(h.requestsAt(u"/kv/rest/shiftRating/81/pending/latest"_s).size(), 1) << "not repeated";
    EXPECT_TRUE(h.session->isForcedRefreshPending());
    EXPECT_NE(KVShiftRatingService::sharedClient(host), ratings) << "that service's client was rebuilt";
}

TEST_F(KVWebServiceClientTest, FailuresThatAreNotARejectedSessionReachTheCaller)
{
    struct Case {
        const char *name;
        Response answer;
        bool signedIn;
        // The HTTP status the error carries. It is 200 for the two unreadable bodies, where the
        // transfer went well and only the parsing failed.
        int status;
    };
    const Case cases[] = {
        {"server error", Response::error(500, u"BOOM"_s, u"Down"_s), true, 500},
        {"not JSON", Response::text(u"<html/>"_s), true, 200},
        {"malformed JSON", Response::rawJson("{\"tokenKey\":"), true, 200},
        {"401 without a signed-in user", Response::error(401, u"TOKEN_INVALID"_s, u"No"_s), false, 401},
    };
    for (const Case &c : cases) {
        // Brings the session into the state the row asks for, signing in only when needed and
        // signing out for the last row.
        if (c.signedIn && !h.session->authenticated())
            h.signIn();
        if (!c.signedIn)
            await(h.session->purgeAll());
        // Comes after the sign-in or sign-out, so that their traffic does not enter the counts
        // below.
        h.server.clearRequests();
        h.server.addRoute(
            Method::Get, u"/kv/rest/new/webclock/sso"_s, [answer = c.answer](const Request &) { return answer; });
        try {
            (void)webClock();
            ADD_FAILURE() << c.name;
        } catch (const KVWebServiceClientError &e) {
            EXPECT_EQ(e.statusCode(), c.status) << c.name;
        }
        EXPECT_EQ(h.requestsAt(u"/kv/rest/new/webclock/sso"_s).size(), 1) << c.name << ": not repeated";
        EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 0) << c.name << ": no refresh";
        // The count has to stay 0 through the whole table: a row that raised it would turn the
        // next failure into a forced refresh.
        EXPECT_EQ(host.badAuthRepeatCount(), 0) << c.name;
    }

    // The last row left the session purged. The body below is valid JSON with a number where text
    // is expected, so it passes the client and fails in the mapping, with a different error type.
    h.signIn();
    h.server.addRoute(Method::Get, u"/kv/rest/new/webclock/sso"_s,
        [](const Request &) { return Response::rawJson(R"({"tokenKey": 5})"); });
    EXPECT_THROW((void)webClock(), older::MappingError) << "an answer that does not map";
}

TEST_F(KVWebServiceClientTest, CleanedDataDropsTheSharedClients)
{
    const auto before = KVSSOService::sharedClient(host);
    // The host has to react within post itself, as the next line asks for a client without letting
    // an event loop run first.
    h.center.post(u"KVAppDidCleanCachedData"_s);
    EXPECT_NE(KVSSOService::sharedClient(host), before);
    EXPECT_EQ(KVSSOService::sharedClient(host)->baseURL(), h.sharedData->baseURLString());
}

} // namespace
