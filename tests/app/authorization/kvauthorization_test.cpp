#include "facadeharness.h"

#include "dto/account/kvperm.h"
#include "mobilecore/network/domainerror.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

class KVAuthorizationTest : public testing::Test {
protected:
    FacadeHarness h;
};

} // namespace

TEST_F(KVAuthorizationTest, MissingCredentialsFailAtOnceWithCode4)
{
    std::optional<std::exception_ptr> result;
    h.facade->authorizeWithUsername(u"ann.ng"_s, QString(), std::nullopt, true, true,
        [&](std::exception_ptr e) { result = e; });
    ASSERT_TRUE(result);
    EXPECT_EQ(KVAuthorization::domainAndCode(*result), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 4}));
    try {
        std::rethrow_exception(*result);
    } catch (const DomainError &e) {
        EXPECT_EQ(e.userInfo().alertTitle, u"Error"_s);
    }
    EXPECT_TRUE(h.posted.empty());
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(KVAuthorizationTest, SuccessfulLoginKeepsTheCredentialsAndAnnouncesTheToken)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    ASSERT_EQ(h.postedNames(), QStringList{u"KVAuthDataDidChangeSuccessfully"_s});
    const QString token = h.posted[0].userInfo.value(u"Authorization"_s).toString();
    EXPECT_EQ(token, h.session->authenticated()->jwt());
    EXPECT_EQ(h.posted[0].object, h.facade.get());
    EXPECT_EQ(h.session->username(), u"ann.ng"_s);
    EXPECT_EQ(h.session->password(), u"Harbour-42"_s);
    EXPECT_EQ(h.calendarSyncs, std::vector<int>{2});
    EXPECT_EQ(h.notificationRegistrations, 1);
    // The profile's push locale matches the device's ("en-US"), so nothing is sent.
    EXPECT_EQ(h.requestsTo(u"/kv/rest/new/user/pushLocale"_s), 0);
    // Without permission 181 there is no inactivity timer.
    EXPECT_FALSE(h.facade->shouldReactOnAppIdle());
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
}

TEST_F(KVAuthorizationTest, UnderTheInactivityRuleNoPasswordIsKeptAndTheTimerRuns)
{
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    EXPECT_EQ(h.session->username(), u"omar.idle"_s);
    EXPECT_FALSE(h.session->password());
    ASSERT_TRUE(h.facade->shouldReactOnAppIdle());
    ASSERT_NE(h.facade->kvAppIdleTimer(), nullptr);
    EXPECT_EQ(h.facade->mobileInactiveTimeout(), 30);
    EXPECT_EQ(h.facade->kvAppIdleTimer()->interval(), 1800 * 1000);
    EXPECT_LT(h.facade->idleTimeElapsed(), 5);

    // The profile has no push locale ("en-eng"), so the device's is sent with the session's token.
    ASSERT_TRUE(spinUntil([&] { return h.requestsTo(u"/kv/rest/new/user/pushLocale"_s) == 1; }));
    const auto put = h.server.lastRequest();
    EXPECT_EQ(put->method, "PUT");
    EXPECT_EQ(put->body, R"({"pushLocaleId":"en-US"})");
    EXPECT_EQ(put->header("Authorization"), h.session->authenticated()->jwt()->toUtf8());
    EXPECT_EQ(put->header("Client-Pod"), "pod-7");
}

TEST_F(KVAuthorizationTest, TimeOutLogsOutDisconnectsThermometersAndAsksForTheAlert)
{
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    h.posted.clear();
    h.facade->kvApplicationDidTimeOut();
    EXPECT_EQ(h.postedNames(), (QStringList{u"KVAuthenticationLogoutRequestNotification"_s, u"KVShowAlertOnMobileTimeout"_s}));
    EXPECT_EQ(h.posted[0].object, nullptr);
    EXPECT_EQ(h.thermometerDisconnects, 1);
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
    EXPECT_EQ(h.facade->idleTimeElapsed(), 0);
}

TEST_F(KVAuthorizationTest, ReturningAfterTheTimeOutLogsOutAtOnce)
{
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    h.posted.clear();

    h.facade->applicationWillResignActive();
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
    h.advanceClock(std::chrono::minutes(20));
    h.facade->applicationWillEnterForeground();
    EXPECT_TRUE(h.posted.empty()); // 20 of 30 minutes: the timer starts again
    EXPECT_NE(h.facade->kvAppIdleTimer(), nullptr);

    h.facade->applicationWillResignActive();
    h.advanceClock(std::chrono::minutes(31));
    h.facade->applicationWillEnterForeground();
    EXPECT_EQ(h.postedNames(), (QStringList{u"KVAuthenticationLogoutRequestNotification"_s, u"KVShowAlertOnMobileTimeout"_s}));
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
}

TEST_F(KVAuthorizationTest, RefusedLoginIsAnnouncedAndKeepsNothing)
{
    const auto error = h.facadeLogin(u"ann.ng"_s, u"wrong"_s);
    EXPECT_EQ(KVAuthorization::domainAndCode(error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 1}));
    ASSERT_EQ(h.postedNames(), QStringList{u"KVAuthFailureNotification"_s});
    EXPECT_EQ(h.posted[0].userInfo.value(u"error"_s).value<std::exception_ptr>(), error);
    EXPECT_FALSE(h.session->password());
    EXPECT_TRUE(h.calendarSyncs.empty());
}

TEST_F(KVAuthorizationTest, IdentityManagementAnswerIsNoFailure)
{
    const auto error = h.facadeLogin(u"sam.sso"_s, u"unused"_s);
    EXPECT_EQ(KVAuthorization::domainAndCode(error)->second, 6);
    EXPECT_TRUE(h.posted.empty());
    EXPECT_FALSE(h.session->username());
}

TEST_F(KVAuthorizationTest, FailedTokenRefreshAsksTheLoginScreenToLogOut)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    h.posted.clear();
    h.directory->refreshTokens().revokeToken(*h.gateway->getString(KeychainKeys::refreshToken));
    h.session->forceAccessTokenRefresh();
    ASSERT_TRUE(spinUntil([&] { return !h.posted.empty(); }));
    EXPECT_EQ(h.postedNames(), QStringList{u"KVAuthenticationLogoutRequestNotification"_s});
    EXPECT_FALSE(h.session->authenticated());
    EXPECT_EQ(h.facade->clientId(), KVAuthorization::noId);
}

TEST_F(KVAuthorizationTest, StoreSwitchLogsInAgainWithTheTokenForTheOtherStore)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    h.server.clearRequests();
    ASSERT_FALSE(h.await([&](auto done) { h.facade->switchStore(u"4022"_s, done); }));
    const auto jwt = h.server.requests().at(0);
    EXPECT_EQ(jwt.path, u"/kv/rest/auth/v1/jwt"_s);
    EXPECT_EQ(jwt.header("Client-Id"), "4022");
    EXPECT_EQ(h.facade->clientId(), 4022);
    EXPECT_EQ(h.facade->clientName(), u"Mill Lane"_s);
    EXPECT_EQ(h.defaultStores, std::vector<QString>{u"4022"_s});
    // A token login keeps no password.
    EXPECT_FALSE(h.session->password());

    // A store id that is no number goes without one.
    h.server.clearRequests();
    ASSERT_FALSE(h.await([&](auto done) { h.facade->switchStore(u"abc"_s, done); }));
    EXPECT_FALSE(h.server.requests().at(0).hasHeader("Client-Id"));
}

TEST_F(KVAuthorizationTest, StoreSwitchWithoutASessionIsUnauthorized)
{
    const auto error = h.await([&](auto done) { h.facade->switchStore(u"4022"_s, done); });
    EXPECT_EQ(KVAuthorization::domainAndCode(error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(KVAuthorizationTest, OlderRequestPathHeaders)
{
    std::optional<std::optional<HttpHeaders>> headers;
    h.facade->getHeadersWithCompletion([&](std::optional<HttpHeaders> value) { headers = value; });
    ASSERT_TRUE(spinUntil([&] { return headers.has_value(); }));
    EXPECT_FALSE(*headers);

    ASSERT_FALSE(h.facadeLogin(u"tom.nopod"_s, u"Canal-7"_s));
    headers.reset();
    h.facade->getHeadersWithCompletion([&](std::optional<HttpHeaders> value) { headers = value; });
    ASSERT_TRUE(spinUntil([&] { return headers.has_value(); }));
    ASSERT_TRUE(*headers);
    EXPECT_EQ((*headers)->size(), 2);
    EXPECT_EQ((*headers)->value(u"Content-type"_s), u"text/xml"_s);
    EXPECT_EQ((*headers)->value(u"Authorization"_s), h.session->authenticated()->jwt());
}

TEST_F(KVAuthorizationTest, ReadsBeforeAnyLoginGiveTheDefaults)
{
    EXPECT_EQ(h.facade->clientId(), KVAuthorization::noId);
    EXPECT_EQ(h.facade->userId(), KVAuthorization::noId);
    EXPECT_EQ(h.facade->weekStart(), 0);
    EXPECT_EQ(h.facade->businessHour(), 0);
    EXPECT_EQ(h.facade->scheduleMinuteInterval(), 15);
    EXPECT_EQ(h.facade->mobileInactiveTimeout(), 15);
    EXPECT_TRUE(h.facade->clientIdString().isEmpty());
    EXPECT_TRUE(h.facade->getLoginUserInitials().isEmpty());
    EXPECT_FALSE(h.facade->email());
    EXPECT_EQ(h.facade->consentRequiredKey(), u"consentRequired"_s);
}

TEST_F(KVAuthorizationTest, ReadsAfterLogin)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    EXPECT_EQ(h.facade->businessHour(), 6);
    EXPECT_EQ(h.facade->getLoginUserInitials(), u"AN"_s);
    EXPECT_EQ(h.facade->consentRequiredKey(), u"consentRequired402177"_s);
    EXPECT_EQ(h.facade->email(), u"ann@example.com"_s);
    EXPECT_EQ(h.facade->preloadCount(), 2);
    EXPECT_TRUE(h.facade->hasClientPermission(KV_PERM::perm502));
    EXPECT_FALSE(h.facade->hasClientAndUserPermission(KV_PERM::perm502));
    EXPECT_EQ(h.facade->clientPermissions(), (std::vector<std::int64_t>{4, 10, 502}));
}
