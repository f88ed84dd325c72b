/*
 * Checks the requests KVAuthService sends and how its answers and failures reach the caller. A
 * table of cases run by runServiceCall covers the form of each request, while the fixture tests
 * follow sessions: signing in through the harness, reading envelopes, logging out and calling
 * without a token. Here failures come back inside a RawAnswer, or as an envelope whose success is
 * false, and not as exceptions.
 */
#include "servicecalls.h"

#include "models/envelope.h"
#include "models/jsonvalue.h"
#include "services/kvauthservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using OlderAuthService = KVAuthService;

// Works on its own copy of the context, so the harness keeps its edition. The 3 set here is what
// the push_register case expects in the appId header.
KVWebServiceContext vxqEdition(KVWebServiceContext context)
{
    context.appEdition = 3;
    return context;
}

class AuthCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    OlderRoadHarness h;
};

TEST_P(AuthCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

// In push_register the token bytes 0x0a and 0xff become "0aff" in the path: two lowercase hex
// digits per byte, with the leading zero kept. update_email_preference puts its name and value
// into the path and therefore posts an empty body.
INSTANTIATE_TEST_SUITE_P(All, AuthCalls,
    testing::Values(
        ServiceCallCase{"push_preferences", [](auto &c) { return OlderAuthService(c).pushPreferences(); }, "GET",
            "/kv/rest/auth/pushPreferences/", "pushPreferences=true", olderSession({{"Version", "1"}})},
        ServiceCallCase{"update_push_preferences",
            [](auto &c) {
                // Booleans are sent as form values, true as 1 and false as 0, which gives
                // shiftPosted=1&tradeApproved=0.
                return OlderAuthService(c).updatePushPreferences(
                    {{u"shiftPosted"_s, true}, {u"tradeApproved"_s, false}});
            },
            "POST", "/kv/rest/auth/updatePushPreferences/", "",
            olderSession({{"Version", "1"}, {"Content-type", "application/x-www-form-urlencoded"}}), {},
            QByteArray("shiftPosted=1&tradeApproved=0")},
        ServiceCallCase{"update_email_preference",
            [](auto &c) { return OlderAuthService(c).updateEmailPreference(u"weeklyDigest"_s, true); }, "POST",
            "/kv/rest/auth/updateEmailPreference/weeklyDigest/true", "",
            olderSession({{"Version", "1"}, {"Content-type", "application/x-www-form-urlencoded"}}), {}, QByteArray()},
        ServiceCallCase{"push_register",
            [](auto &c) { return OlderAuthService(vxqEdition(c)).pushRegisterToken(QByteArray("\x0a\xff", 2)); }, "GET",
            "/kv/rest/auth/pushRegister/0aff/0/", "", olderSession({{"Version", "1"}, {"appId", "3"}})},
        ServiceCallCase{"logout", [](auto &c) { return OlderAuthService(c).logout(); }, "GET", "/kv/rest/auth/logout/",
            "", {}, {"Client-Pod", "Version", "Content-type"}},
        ServiceCallCase{"store_console_token",
            [](auto &c) { return OlderAuthService(c).downloadASCToken(u"ann.ng"_s, u"Harbour-42"_s); }, "GET",
            "/kv/rest/auth/token/asc/ann.ng/Harbour-42", "", {}, {"Authorization", "Client-Pod", "Version"}}),
    [](const auto &info) { return std::string(info.param.name); });

class KVAuthServiceTest : public testing::Test {
protected:
    OlderRoadHarness h;
};

TEST_F(KVAuthServiceTest, AnswersAreEnvelopesTheCallerCanRead)
{
    h.signIn();
    const OlderAuthService service(h.context);
    older::Envelope preferences;
    preferences.parse(*await(service.pushPreferences()).data);
    EXPECT_TRUE(preferences.success);

    older::Envelope refused;
    // An empty set of preferences still yields data to parse: the refusal and its reason are in
    // the envelope.
    refused.parse(*await(service.updatePushPreferences({})).data);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error, u"No preferences"_s);
}

TEST_F(KVAuthServiceTest, LogoutEndsTheTokenAndWithoutOneSendsNothing)
{
    // Built before signing in and used again afterwards, so the session has to be looked up when
    // logout runs, not when the service is constructed.
    const OlderAuthService service(h.context);
    const RawAnswer nothing = await(service.logout());
    EXPECT_FALSE(nothing.data || nothing.response || nothing.error) << "three empty values";
    EXPECT_EQ(h.server.requestCount(), 0);

    h.signIn();
    // Taken before logging out, so that the server can be asked about this very token afterwards.
    const QString token = h.accessToken();
    EXPECT_EQ(await(service.logout()).response->statusCode, 200);
    EXPECT_FALSE(h.server.tokens().isValid(token));
}

TEST_F(KVAuthServiceTest, SessionCallsWithoutATokenEndWith19AndTheCredentialsNeverReachALog)
{
    const OlderAuthService service(h.context);
    EXPECT_EQ(KVAuthorization::domainAndCode(await(service.pushPreferences()).error),
        (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_EQ(h.server.requestCount(), 0);

    // Must exist before the call whose log lines it is to catch. The password is part of the
    // request path, so logging the plain URL would expose it.
    LogCapture logs;
    const RawAnswer token = await(service.downloadASCToken(u"ann.ng"_s, u"Harbour-42"_s));
    EXPECT_EQ(token.response->statusCode, 200);
    EXPECT_TRUE(older::JSONValue::fromJSON(*token.data).member(u"token"_s)->isString());
    EXPECT_TRUE(logs.holding(u"Harbour-42"_s).isEmpty());
    // Keeps the check above from passing merely because nothing was captured.
    EXPECT_GT(logs.count(), 0) << "the call itself is logged";

    EXPECT_TRUE(await(service.logoutPRVSSO()).error) << "no logout page is set up";
}

} // namespace
