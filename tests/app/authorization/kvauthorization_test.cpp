/*
 * Drives the facade against the loopback server and checks its effects from several sides: the
 * error given to the completion, the notifications posted, what the session and the keychain keep,
 * and the requests the server received. A test usually logs in through the harness, clears the
 * recorded notifications or requests so that the login's own do not count, and then takes the step
 * it is about. Work that may go on after a completion, such as the push locale request, is waited
 * for with spinUntil. Refused token refreshes run as a parameterised suite with a fixture of its
 * own.
 */
#include "facadeharness.h"

#include "dto/account/kvperm.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/session/keychainerror.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// GoogleTest builds a new fixture for each test, so nothing in `h` carries over. Process-wide
// state, such as the shared facade or the standard user defaults, does not start afresh with it.
class KVAuthorizationTest : public testing::Test {
protected:
    FacadeHarness h;
};

TEST_F(KVAuthorizationTest, MissingCredentialsFailAtOnceWithCode4)
{
    std::optional<std::exception_ptr> result;
    // There is no spinning here: the completion has to run before this call returns, or the
    // assertion below finds `result` empty.
    h.facade->authorizeWithUsername(
        u"ann.ng"_s, QString(), std::nullopt, true, true, [&](std::exception_ptr e) { result = e; });
    ASSERT_TRUE(result);
    EXPECT_EQ(KVAuthorization::domainAndCode(*result), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 4}));
    try {
        std::rethrow_exception(*result);
    } catch (const DomainError &e) {
        EXPECT_EQ(e.userInfo().alertTitle, u"Error"_s);
    }
    EXPECT_TRUE(h.posted.empty());
    // The empty password is caught before any request goes out, and the missing credentials are
    // not announced as a failed login either.
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(KVAuthorizationTest, SuccessfulLoginKeepsTheCredentialsAndAnnouncesTheToken)
{
    // A biometric credential of an earlier password goes; no new one can be kept on this device.
    UserDefaults::setTouchIdItemForUsername(u"ann.ng"_s, u"true"_s);
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    EXPECT_FALSE(h.gateway->hasPassword(u"ann.ng"_s));
    ASSERT_EQ(h.postedNames(), QStringList{u"KVAuthDataDidChangeSuccessfully"_s});
    const QString token = h.posted[0].userInfo.value(u"Authorization"_s).toString();
    EXPECT_EQ(token, h.session->authenticated()->jwt());
    // The login's announcement names the facade as its sender, unlike the logout request after a
    // timeout, whose object is null.
    EXPECT_EQ(h.posted[0].object, h.facade.get());
    EXPECT_EQ(h.session->username(), u"ann.ng"_s);
    EXPECT_EQ(h.session->password(), u"Harbour-42"_s);
    // Comparing the whole vector checks both the value passed and that the sync was asked for
    // once.
    EXPECT_EQ(h.facadeEnvironment->calendarSyncs, std::vector<int>{2});
    EXPECT_EQ(h.facadeEnvironment->notificationRegistrations, 1);
    // The profile's push locale matches the device's ("en-US"), so nothing is sent.
    EXPECT_EQ(h.requestsTo(u"/kv/rest/new/user/pushLocale"_s), 0);
    // Without permission 181 there is no inactivity timer.
    EXPECT_FALSE(h.facade->shouldReactOnAppIdle());
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
}

// This platform has no biometric unlock: the password is kept only for the store console, whose hand-off
// token is asked for with it. A store without the console keeps none, and a password an earlier login kept
// goes.
TEST_F(KVAuthorizationTest, APasswordIsKeptOnlyForTheStoreConsole)
{
    // The first login must leave a password behind, so that the second one has something to
    // remove.
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    ASSERT_TRUE(h.facade->hasASCAccess());
    EXPECT_EQ(h.session->password(), u"Harbour-42"_s) << "the store console needs it";

    testserver::AuthDirectory *directory = h.directory;
    // The new route answers with the directory's own profile and changes the one flag, so any
    // difference after the second login comes from hasASCAccess.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [directory](const testserver::Request &request) {
            auto profile = directory->storeProfile(request.user);
            if (!profile)
                return testserver::Response::error(404, u"E"_s, u"No profile"_s);
            profile->insert(u"hasASCAccess"_s, false);
            return testserver::Response::json(*profile);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    ASSERT_FALSE(h.facade->hasASCAccess());
    EXPECT_FALSE(h.session->password());
    // The session's view and the stored item are checked separately, as a password dropped from
    // memory could still lie in the keychain.
    EXPECT_FALSE(h.gateway->getString(KeychainKeys::password));
    EXPECT_EQ(h.session->username(), u"ann.ng"_s) << "the user name stays for the login form";
}

TEST_F(KVAuthorizationTest, UnderTheInactivityRuleNoPasswordIsKeptAndTheTimerRuns)
{
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    EXPECT_EQ(h.session->username(), u"omar.idle"_s);
    EXPECT_FALSE(h.session->password());
    ASSERT_TRUE(h.facade->shouldReactOnAppIdle());
    ASSERT_NE(h.facade->kvAppIdleTimer(), nullptr);
    EXPECT_EQ(h.facade->mobileInactiveTimeout(), 30);
    // The profile's timeout is in minutes and the timer's interval in milliseconds: 30 minutes are
    // 1800 seconds, or 1,800,000 ms.
    EXPECT_EQ(h.facade->kvAppIdleTimer()->interval(), 1800 * 1000);
    // A few seconds of slack, since some time passes between the login and this read.
    EXPECT_LT(h.facade->idleTimeElapsed(), 5);

    // The profile has no push locale ("en-eng"), so the device's is sent with the session's token.
    ASSERT_TRUE(spinUntil([&] { return h.requestsTo(u"/kv/rest/new/user/pushLocale"_s) == 1; }));
    const auto put = h.server.lastRequest();
    EXPECT_EQ(put->method, "PUT");
    EXPECT_EQ(put->body, R"({"pushLocaleId":"en-US"})");
    EXPECT_EQ(put->header("Authorization"), h.session->authenticated()->jwt()->toUtf8());
    EXPECT_EQ(put->header("Client-Pod"), "pod-7");
}

TEST_F(KVAuthorizationTest, PushLocaleTravelsTheSessionsRequestRoad)
{
    const QString path = u"/kv/rest/new/user/pushLocale"_s;
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    ASSERT_TRUE(spinUntil([&] { return h.requestsTo(path) == 1; }));
    const auto put = h.server.lastRequest();
    // Stops the test if some other request came in last, because the header checks below would
    // then be reading the wrong one.
    ASSERT_EQ(put->path, path);
    EXPECT_EQ(put->method, "PUT");
    EXPECT_EQ(put->header("Content-Type"), "application/json");
    EXPECT_EQ(put->body, R"({"pushLocaleId":"en-US"})");
    EXPECT_EQ(put->header("Authorization"), h.session->authenticated()->jwt()->toUtf8());
    EXPECT_EQ(put->header("Client-Pod"), "pod-7");
    EXPECT_EQ(put->header("Version"), "1") << "the basic headers of every request";

    // A 401 asks the session for one token refresh, as for any request of the session.
    h.server.addRoute(
        testserver::Method::Put, path,
        [](const testserver::Request &) { return testserver::Response::error(401, u"TOKEN"_s, u"Expired"_s); },
        testserver::TestServer::Access::Open);
    // The refreshes so far are counted first, so the check is for one more and does not depend on
    // how many the login caused.
    const qsizetype refreshes = h.requestsTo(u"/kv/rest/auth/v1/refresh"_s);
    h.facade->updatePushLocaleIdOnAuthCompletionWith(nullptr);
    EXPECT_TRUE(spinUntil([&] { return h.requestsTo(u"/kv/rest/auth/v1/refresh"_s) == refreshes + 1; }));

    // The server refuses a locale it does not know with 400: said in the log, and nothing else happens.
    LogCapture log;
    // Takes the place of the 401 route for the same method and path.
    h.server.addRoute(
        testserver::Method::Put, path,
        [](const testserver::Request &) {
            return testserver::Response::error(400, u"LOCALE_UNKNOWN"_s, u"locale does not exist"_s);
        },
        testserver::TestServer::Access::Open);
    h.facade->updatePushLocaleIdOnAuthCompletionWith(nullptr);
    // The text searched for is longer than the server's "locale does not exist", so a log line
    // that merely echoes the server's answer would not match.
    EXPECT_TRUE(spinUntil([&] { return !log.holding(u"locale does not exist in KV_LOCALES"_s).isEmpty(); }));
    EXPECT_TRUE(h.facadeEnvironment->alerts.empty());
}

TEST_F(KVAuthorizationTest, TheSharedFacadeIsTheOneMainSetNeverASecondOne)
{
    // Relies on no shared facade being left over from an earlier test in the same process.
    EXPECT_THROW((void)KVAuthorization::sharedInstance(), std::logic_error) << "asking first builds nothing";
    EXPECT_THROW((void)AuthCacheLayer::shared(), std::logic_error);
    EXPECT_EQ(h.session->delegate(), h.facade) << "no other facade took the session over";

    KVAuthorization::setSharedInstance(h.facade);
    EXPECT_EQ(KVAuthorization::sharedInstance(), h.facade);
    // The second facade gets a session of its own, so that h.session keeps its first delegate and
    // the refusal below is about the shared slot alone.
    const auto second = KVAuthorization::create(h.makeSession(), h.facadeEnvironment, &h.center);
    EXPECT_THROW(KVAuthorization::setSharedInstance(second), std::logic_error);
    EXPECT_EQ(KVAuthorization::sharedInstance(), h.facade);
    // The slot outlives the fixture. Without this, a later run of the first check in the same
    // process would find a facade and not throw.
    KVAuthorization::clearSharedInstance(h.facade.get());
    EXPECT_THROW((void)KVAuthorization::sharedInstance(), std::logic_error);

    // Both collaborators are required: a null notification centre and a null environment are each
    // refused at creation.
    EXPECT_THROW((void)KVAuthorization::create(h.session, h.facadeEnvironment, nullptr), std::invalid_argument);
    EXPECT_THROW((void)KVAuthorization::create(h.session, nullptr, &h.center), std::invalid_argument);
}

TEST_F(KVAuthorizationTest, TimeOutLogsOutDisconnectsThermometersAndAsksForTheAlert)
{
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    // Drops the login's own success announcement, so the list below holds just what the timeout
    // posts.
    h.posted.clear();
    h.facade->kvApplicationDidTimeOut();
    // The order counts as well: the logout request comes before the alert.
    EXPECT_EQ(h.postedNames(),
        (QStringList{u"KVAuthenticationLogoutRequestNotification"_s, u"KVShowAlertOnMobileTimeout"_s}));
    EXPECT_EQ(h.posted[0].object, nullptr);
    EXPECT_EQ(h.facadeEnvironment->thermometerDisconnects, 1);
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
    EXPECT_EQ(h.facade->idleTimeElapsed(), 0);
}

TEST_F(KVAuthorizationTest, ReturningAfterTheTimeOutLogsOutAtOnce)
{
    ASSERT_FALSE(h.facadeLogin(u"omar.idle"_s, u"Quay-1981"_s));
    h.posted.clear();

    // Going to the background stops the timer, so the time away has to be worked out from the
    // clock on return. That is why the test can move the clock instead of waiting.
    h.facade->applicationWillResignActive();
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
    h.advanceClock(std::chrono::minutes(20));
    h.facade->applicationWillEnterForeground();
    EXPECT_TRUE(h.posted.empty()); // 20 of 30 minutes: the timer starts again
    EXPECT_NE(h.facade->kvAppIdleTimer(), nullptr);

    h.facade->applicationWillResignActive();
    // 31 minutes is just past the limit of 30, so this return logs out where the one after 20
    // minutes started the timer again.
    h.advanceClock(std::chrono::minutes(31));
    h.facade->applicationWillEnterForeground();
    EXPECT_EQ(h.postedNames(),
        (QStringList{u"KVAuthenticationLogoutRequestNotification"_s, u"KVShowAlertOnMobileTimeout"_s}));
    EXPECT_EQ(h.facade->kvAppIdleTimer(), nullptr);
}

TEST_F(KVAuthorizationTest, RefusedLoginIsAnnouncedAndKeepsNothing)
{
    const auto error = h.facadeLogin(u"ann.ng"_s, u"wrong"_s);
    EXPECT_EQ(KVAuthorization::domainAndCode(error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 1}));
    ASSERT_EQ(h.postedNames(), QStringList{u"KVAuthFailureNotification"_s});
    // Two exception pointers are equal when they refer to the same exception object, so observers
    // get the very error the completion got, not a second one like it.
    EXPECT_EQ(h.posted[0].userInfo.value(u"error"_s).value<std::exception_ptr>(), error);
    EXPECT_FALSE(h.session->password());
    EXPECT_TRUE(h.facadeEnvironment->calendarSyncs.empty());
}

TEST_F(KVAuthorizationTest, IdentityManagementAnswerIsNoFailure)
{
    const auto error = h.facadeLogin(u"sam.sso"_s, u"unused"_s);
    // The completion still receives an error, code 6, but no failure notification goes out with
    // it. A wrong password gives code 1 and does post one.
    EXPECT_EQ(KVAuthorization::domainAndCode(error)->second, 6);
    EXPECT_TRUE(h.posted.empty());
    EXPECT_FALSE(h.session->username());
}

TEST_F(KVAuthorizationTest, FailedTokenRefreshAsksTheLoginScreenToLogOut)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    h.posted.clear();
    // The token is revoked on the server alone. The client still holds it and learns of the
    // refusal when it tries to refresh.
    h.directory->refreshTokens().revokeToken(*h.gateway->getString(KeychainKeys::refreshToken));
    h.session->forceAccessTokenRefresh();
    ASSERT_TRUE(spinUntil([&] { return !h.posted.empty(); }));
    EXPECT_EQ(h.postedNames(), QStringList{u"KVAuthenticationLogoutRequestNotification"_s});
    EXPECT_FALSE(h.session->authenticated());
    // The facade's reads fall back to their values from before any login once the session is gone.
    EXPECT_EQ(h.facade->clientId(), KVAuthorization::noId);
}

TEST_F(KVAuthorizationTest, StoreSwitchLogsInAgainWithTheTokenForTheOtherStore)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    // Clears the login's requests, so that at(0) below is the first one the switch itself makes.
    h.server.clearRequests();
    ASSERT_FALSE(h.await([&](auto done) { completeWhenDone(h.facade->switchStore(StoreId(4022)), done); }));
    const auto jwt = h.server.requests().at(0);
    EXPECT_EQ(jwt.path, u"/kv/rest/auth/v1/jwt"_s);
    EXPECT_EQ(jwt.header("Client-Id"), "4022");
    EXPECT_EQ(h.facade->clientId(), 4022);
    EXPECT_EQ(h.facade->clientName(), u"Mill Lane"_s);
    EXPECT_EQ(h.facadeEnvironment->defaultStores, std::vector<QString>{u"4022"_s});
    // A token login keeps no password.
    EXPECT_FALSE(h.session->password());

    // A store id text that is no number goes without one.
    const auto token = await(h.facade->authToken());
    ASSERT_TRUE(token);
    h.server.clearRequests();
    ASSERT_FALSE(h.await([&](auto done) { h.facade->authorizeWithToken(*token, u"abc"_s, done); }));
    EXPECT_FALSE(h.server.requests().at(0).hasHeader("Client-Id"));

    // An id past a double's 53 bits reaches the server unchanged, whether the server takes it or not.
    h.server.clearRequests();
    (void)h.await([&](auto done) { completeWhenDone(h.facade->switchStore(StoreId(9007199254740993)), done); });
    ASSERT_FALSE(h.server.requests().isEmpty());
    EXPECT_EQ(h.server.requests().at(0).header("Client-Id"), "9007199254740993");
}

TEST_F(KVAuthorizationTest, StoreSwitchWithoutASessionIsUnauthorized)
{
    // With no login before it, the switch ends with code 19 and the server sees no request at all.
    const auto error = h.await([&](auto done) { completeWhenDone(h.facade->switchStore(StoreId(4022)), done); });
    EXPECT_EQ(KVAuthorization::domainAndCode(error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(KVAuthorizationTest, OlderRequestPathHeaders)
{
    // The outer optional tells whether the callback ran, the inner one whether there were headers
    // to give. Without a session the callback still runs, with an empty inner value.
    std::optional<std::optional<HttpHeaders>> headers;
    h.facade->getHeadersWithCompletion([&](std::optional<HttpHeaders> value) { headers = value; });
    ASSERT_TRUE(spinUntil([&] { return headers.has_value(); }));
    EXPECT_FALSE(*headers);

    ASSERT_FALSE(h.facadeLogin(u"tom.nopod"_s, u"Canal-7"_s));
    // Needed before each new call: with the earlier answer still in place, spinUntil would return
    // at once and the checks would read old headers.
    headers.reset();
    h.facade->getHeadersWithCompletion([&](std::optional<HttpHeaders> value) { headers = value; });
    ASSERT_TRUE(spinUntil([&] { return headers.has_value(); }));
    ASSERT_TRUE(*headers);
    // This user's session has no pod, so the pod header is left out rather than sent empty. The
    // login of ann.ng below adds it and makes the count three.
    EXPECT_EQ((*headers)->size(), 2);
    EXPECT_EQ((*headers)->value(u"Content-type"_s), u"text/xml"_s);
    EXPECT_EQ((*headers)->value(u"Authorization"_s), h.session->authenticated()->jwt());

    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    headers.reset();
    h.facade->getHeadersWithCompletion([&](std::optional<HttpHeaders> value) { headers = value; });
    ASSERT_TRUE(spinUntil([&] { return headers.has_value(); }));
    ASSERT_TRUE(*headers);
    EXPECT_EQ((*headers)->size(), 3);
    EXPECT_EQ((*headers)->value(u"Client-Pod"_s), u"pod-7"_s);
}

TEST_F(KVAuthorizationTest, ReadsBeforeAnyLoginGiveTheDefaults)
{
    EXPECT_EQ(h.facade->clientId(), KVAuthorization::noId);
    EXPECT_EQ(h.facade->userId(), KVAuthorization::noId);
    EXPECT_EQ(h.facade->weekStart(), 0);
    EXPECT_EQ(h.facade->businessHour(), 0);
    EXPECT_EQ(h.facade->scheduleMinuteInterval(), 15);
    // This is the fallback without a profile; the login of omar.idle in another test brings 30
    // instead.
    EXPECT_EQ(h.facade->mobileInactiveTimeout(), 15);
    EXPECT_TRUE(h.facade->clientIdString().isEmpty());
    EXPECT_TRUE(h.facade->getLoginUserInitials().isEmpty());
    EXPECT_FALSE(h.facade->email());
    // The bare key stands for the state without a user; after ann.ng's login it ends in 402177.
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
    EXPECT_TRUE(h.facade->hasClientPermission(KV_PERM::borrowedEmployees));
    // The store has this permission, yet the combined check is false, so a caller cannot use one
    // read in place of the other.
    EXPECT_FALSE(h.facade->hasClientAndUserPermission(KV_PERM::borrowedEmployees));
    EXPECT_EQ(h.facade->clientPermissions(), (std::vector<std::int64_t>{4, 10, 502}));
}

TEST_F(KVAuthorizationTest, LogoutRemovesEverySessionItemEvenWhenOneRefuses)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    ASSERT_TRUE(h.session->password());
    // The first item of the wipe refuses; the ones after it still go.
    h.backend->failOn(u"password"_s, KeychainError(KeychainError::Kind::other, u"busy"_s));
    await(h.facade->purgeAuthData());

    EXPECT_EQ(h.facade->clientId(), KVAuthorization::noId);
    // The password is not in this list, since its removal was made to fail. The key is printed on
    // failure to show which item stayed behind.
    for (const char *key : {"authToken", "refreshToken", "authInfo", "clientId"})
        EXPECT_FALSE(h.gateway->getData(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(h.sharedDefaults->contains(u"KVAuthInfoClientID"_s));
    // The user name stays for the next login form.
    EXPECT_EQ(h.session->username(), u"ann.ng"_s);

    std::optional<std::optional<QString>> token;
    // After the wipe the callback has to run all the same and bring no token, so a caller waiting
    // for it is not left hanging.
    h.facade->getAuthTokenWithCompletion([&](std::optional<QString> value) { token = value; });
    ASSERT_TRUE(spinUntil([&] { return token.has_value(); }));
    EXPECT_FALSE(*token);
}

TEST_F(KVAuthorizationTest, NoSecretReachesTheLogOrAPlainFile)
{
    // Created before the login, so the exchange that carries the password is covered too.
    LogCapture log;
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s, 4021));
    // These are copies, taken now because the refresh below replaces the session's token and the
    // first values could not be searched for afterwards.
    const QString firstAccess = *h.session->authenticated()->jwt();
    const QString firstRefresh = *h.gateway->getString(KeychainKeys::refreshToken);
    h.session->forceAccessTokenRefresh();
    (void)h.headers();
    const QString secondAccess = *h.session->authenticated()->jwt();
    ASSERT_NE(firstAccess, secondAccess);
    // A refused refresh writes its report.
    h.directory->refreshTokens().revokeToken(*h.gateway->getString(KeychainKeys::refreshToken));
    // Revoking acts on the server's side, so the keychain still holds the refused token and it can
    // be read here.
    const QString revoked = *h.gateway->getString(KeychainKeys::refreshToken);
    h.session->forceAccessTokenRefresh();
    (void)h.headers();
    ASSERT_TRUE(spinUntil(
        [&] { return !h.posted.empty() && h.posted.back().name == u"KVAuthenticationLogoutRequestNotification"_s; }));
    // Proves that the capture received something; on an empty list the searches below would pass
    // without showing anything.
    ASSERT_GT(log.count(), 0);

    for (const QString &secret : {u"Harbour-42"_s, firstAccess, firstRefresh, secondAccess, revoked})
        EXPECT_TRUE(log.holding(secret).isEmpty()) << log.holding(secret).join(u'\n').toStdString();
    for (const QString &path : {h.sharedDefaults->path(), UserDefaults::standard().path()}) {
        QFile file(path);
        // A defaults file that cannot be opened, for example because nothing was written to it
        // yet, is passed over and does not fail the test.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        for (const QString &secret : {u"Harbour-42"_s, firstAccess, secondAccess})
            EXPECT_FALSE(content.contains(secret.toUtf8())) << path.toStdString();
    }
}

struct RefusedRefreshCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char *name;
    int status;
    const char *body;
    // Picks the branch of expectations: true for a logout request and an ended session, false for
    // a session that stays as it was.
    bool logsOut;
};

class KVAuthorizationRefusedRefresh : public testing::TestWithParam<RefusedRefreshCase> {
protected:
    FacadeHarness h;
};

TEST_P(KVAuthorizationRefusedRefresh, OnlyARefusedSessionAsksForTheLogout)
{
    const auto &c = GetParam();
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    h.posted.clear();
    const int status = c.status;
    const QByteArray body(c.body);
    // The handler owns copies of the status and the body, so it does not depend on the parameter
    // object. The body is declared as JSON even in the HTML case, which makes that one an
    // unreadable answer.
    h.server.addRoute(testserver::Method::Post, u"/kv/rest/auth/v1/refresh"_s,
        [status, body](const testserver::Request &) { return testserver::Response(status, body, "application/json"); });
    h.session->forceAccessTokenRefresh();
    (void)h.headers();

    if (c.logsOut) {
        // The request is posted half a second later.
        ASSERT_TRUE(spinUntil([&] { return !h.posted.empty(); }));
        EXPECT_EQ(h.postedNames(), QStringList{u"KVAuthenticationLogoutRequestNotification"_s});
        EXPECT_FALSE(h.session->authenticated());
        EXPECT_EQ(h.facade->clientId(), KVAuthorization::noId);
    } else {
        // The wait has to be longer than the half second after which a logout request is posted:
        // at 700 ms a wrong one would have arrived, while a shorter wait would pass too early.
        spinFor(std::chrono::milliseconds(700));
        EXPECT_TRUE(h.posted.empty());
        EXPECT_TRUE(h.session->authenticated());
        EXPECT_NE(h.facade->clientId(), KVAuthorization::noId);
    }
}

// The first and last cases both have an empty body and differ in status, so it is the 401 that
// ends the session, whatever comes with it, while a 500 leaves the session in place.
INSTANTIATE_TEST_SUITE_P(All, KVAuthorizationRefusedRefresh,
    testing::Values(RefusedRefreshCase{"unauthorized_without_body", 401, "", true},
        RefusedRefreshCase{"unauthorized_unreadable_body", 401, "<html>denied</html>", true},
        RefusedRefreshCase{"unauthorized_with_code", 401, R"({"errorCode":"2","error":"Wrong pod"})", true},
        RefusedRefreshCase{"server_error", 500, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KVAuthorizationTest, RefusedTokenLoginForgetsTheSession)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    // Planted so that the check for its removal below has something to find gone.
    UserDefaults::standard().setValue(u"clientPod"_s, u"pod-7"_s);
    h.posted.clear();

    // The forged token is tried while a good session exists, and the refusal ends that session as
    // well. Code 19 is also what a store switch without a session gives.
    const auto error = h.await([&](auto done) { h.facade->authorizeWithToken(u"forged"_s, u"4021"_s, done); });
    EXPECT_EQ(KVAuthorization::domainAndCode(error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_EQ(h.postedNames(), QStringList{u"KVAuthFailureNotification"_s});
    EXPECT_FALSE(h.session->authenticated());
    EXPECT_FALSE(h.session->password());
    EXPECT_FALSE(UserDefaults::standard().contains(u"clientPod"_s));
    EXPECT_TRUE(h.facadeEnvironment->defaultStores.empty());
}

TEST_F(KVAuthorizationTest, SingleSignOnTokenLoginKeepsTheNamesButNoPassword)
{
    // The token comes straight from the server's directory, so the test needs no sign-on page.
    const QString ssoToken = h.directory->ssoTokens().issueToken(u"sara.sso"_s, std::chrono::minutes(5));
    h.facade->setClientPod(u"pod-9"_s);
    ASSERT_FALSE(h.await([&](auto done) { h.facade->authorizeWithToken(ssoToken, u"6010"_s, done); }));
    // The session keeps two names for this user, the app's own and the one at the identity
    // provider, and they differ here so that a mix-up would show.
    EXPECT_EQ(h.session->username(), u"sara.sso"_s);
    EXPECT_EQ(h.session->idmUsername(), u"sara@tessora.example"_s);
    EXPECT_FALSE(h.session->password());
    EXPECT_EQ(h.facadeEnvironment->defaultStores, std::vector<QString>{u"6010"_s});
    EXPECT_EQ(h.facadeEnvironment->calendarSyncs, std::vector<int>{2});
    ASSERT_EQ(h.postedNames(), QStringList{u"KVAuthDataDidChangeSuccessfully"_s});
    EXPECT_EQ(h.posted[0].userInfo.value(u"Authorization"_s).toString(), h.session->authenticated()->jwt());
}

TEST_F(KVAuthorizationTest, TokenRebuildRunsInsideABackgroundTask)
{
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    // The password login opened no background task, so the single entry expected below belongs to
    // the refresh.
    EXPECT_TRUE(h.facadeEnvironment->backgroundTasks.empty());
    h.session->forceAccessTokenRefresh();
    (void)h.headers();
    EXPECT_EQ(h.facadeEnvironment->backgroundTasks, std::vector<QString>{u"Finish Refresh Token Task"_s});
    // The same list position is not enough: the task's id must be handed back as ended, which
    // shows that the task was closed after the refresh and not just begun.
    EXPECT_EQ(h.facadeEnvironment->endedBackgroundTasks, std::vector<BackgroundTaskId>{1});
}

} // namespace
