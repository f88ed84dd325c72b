#include "sessionharness.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/clientpoddto.h"
#include "dto/coding/json.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/cache/storagetype.h"
#include "mobilecore/network/nonfatalreporter.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/sessiontracesession.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/jsonlinesperformancemonitor.h"
#include "mobilecore/util/performancetraceservice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

class AuthCacheLayerTest : public testing::Test {
protected:
    SessionHarness h;
};

// A table's cases, each run against a fresh harness.
template <class Case> class SessionHarnessCases : public testing::TestWithParam<Case> {
protected:
    SessionHarness h;
};

QString storedRefreshToken(SessionHarness &h)
{
    return h.gateway->getString(KeychainKeys::refreshToken).value_or(QString());
}

TEST_F(AuthCacheLayerTest, CredentialLoginFindsThePodStoresTheSessionAndLoadsTheStore)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021);
    ASSERT_TRUE(outcome.success) << errorCodeOf(outcome.error);
    ASSERT_TRUE(outcome.token);

    const auto requests = h.server.requests();
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests[0].path, u"/kv/rest/auth/pod/v1"_s);
    EXPECT_EQ(requests[0].header("Authorization"), "KVBasic YW5uLm5n:");
    EXPECT_EQ(requests[1].path, u"/kv/rest/auth/v1"_s);
    EXPECT_EQ(requests[1].header("Client-Pod"), "pod-7");
    EXPECT_EQ(requests[1].header("Client-Id"), "4021");

    EXPECT_EQ(h.session->clientPod(), u"pod-7"_s);
    const HttpHeaders headers = h.headers();
    EXPECT_EQ(headers.value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(headers.value(u"Client-Pod"_s), u"pod-7"_s);
    EXPECT_EQ(headers.value(u"Application-Type"_s), u"11"_s);

    // The store's data came with the session's headers.
    EXPECT_EQ(h.session->clientName(), u"Harbour Street"_s);
    EXPECT_EQ(h.session->userID(), 77);
    EXPECT_EQ(h.session->stores(),
        (std::map<StoreId, QString>{{StoreId(4021), u"Harbour Street"_s}, {StoreId(4022), u"Mill Lane"_s}}));
    EXPECT_EQ(h.session->employeeCacheLayer()->preloadsCount(), 2);
    ASSERT_EQ(h.delegate->logins.size(), 1u);
    EXPECT_EQ(h.delegate->logins[0].username, u"ann.ng"_s);

    // Kept in the keychain; the shared suite holds the store id and nothing secret.
    EXPECT_TRUE(h.gateway->getData(u"authInfo"_s));
    EXPECT_EQ(h.gateway->getString(KeychainKeys::authToken), *outcome.token);
    EXPECT_FALSE(storedRefreshToken(h).isEmpty());
    EXPECT_EQ(h.gateway->getString(KeychainKeys::username), u"ann.ng"_s);
    EXPECT_EQ(h.sharedDefaults->value(u"KVAuthInfoClientID"_s).toLongLong(), 4021);
    EXPECT_EQ(UserDefaults::clientId(), 4021);
    EXPECT_FALSE(h.sharedDefaults->contains(u"authInfo"_s));
    QFile shared(h.sharedDefaults->path());
    ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
    EXPECT_FALSE(shared.readAll().contains(outcome.token->toUtf8()));
}

TEST_F(AuthCacheLayerTest, CredentialLoginAsksForTheStoresDataTogether)
{
    // The store's profile is held until the employee's stores and preload count have been asked for:
    // asked one after another, they would wait for it (it is answered anyway after a while, so the login
    // ends either way).
    testserver::AuthDirectory *dir = h.directory;
    testserver::TestServer *server = &h.server;
    auto heldUntilOthers = std::make_shared<std::optional<bool>>();
    h.server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [dir, server, heldUntilOthers](const testserver::Request &request, testserver::Responder responder) {
            auto *poll = new QTimer(responder.context());
            auto waited = std::make_shared<int>(0);
            QObject::connect(poll, &QTimer::timeout, poll, [=] {
                bool stores = false;
                bool preloads = false;
                for (const auto &asked : server->requests()) {
                    stores = stores || asked.path == u"/kv/rest/employee/stores"_s;
                    preloads = preloads || asked.path == u"/kv/rest/employee/preload-count"_s;
                }
                if (!(stores && preloads) && ++*waited < 100)
                    return;
                *heldUntilOthers = stores && preloads;
                poll->deleteLater();
                responder.send(testserver::Response::json(dir->storeProfile(request.user).value_or(QJsonObject())));
            });
            poll->start(20);
        },
        testserver::TestServer::Access::Protected);

    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021);
    ASSERT_TRUE(outcome.success) << errorCodeOf(outcome.error);
    ASSERT_TRUE(heldUntilOthers->has_value());
    EXPECT_TRUE(**heldUntilOthers);
    EXPECT_EQ(h.session->clientName(), u"Harbour Street"_s);
    EXPECT_EQ(h.session->stores().value_or(std::map<StoreId, QString>()).size(), 2u);
    EXPECT_EQ(h.session->employeeCacheLayer()->preloadsCount(), 2);
}

struct BootstrapFailureCase {
    const char *name;
    const char *failingPath;
};

using AuthCacheLayerBootstrapFailure = SessionHarnessCases<BootstrapFailureCase>;

// Each of the store's loads is needed: one failing fails the login, though the others were answered.
TEST_P(AuthCacheLayerBootstrapFailure, FailsTheLogin)
{
    h.server.addRoute(
        testserver::Method::Get, QString::fromUtf8(GetParam().failingPath),
        [](const testserver::Request &) {
            return testserver::Response::json(QJsonObject{{u"error"_s, u"down"_s}}, 500);
        },
        testserver::TestServer::Access::Protected);
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021);
    EXPECT_FALSE(outcome.success);
    EXPECT_TRUE(outcome.error);
    EXPECT_TRUE(h.delegate->logins.empty());
}

INSTANTIATE_TEST_SUITE_P(All, AuthCacheLayerBootstrapFailure,
    testing::Values(BootstrapFailureCase{"store_profile", "/kv/rest/client/info"},
        BootstrapFailureCase{"employee_stores", "/kv/rest/employee/stores"},
        BootstrapFailureCase{"preload_count", "/kv/rest/employee/preload-count"}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedLoginCase {
    const char *name;
    const char *username;
    const char *password;
    int errorCode;
};

using AuthCacheLayerRefusedLogin = SessionHarnessCases<RefusedLoginCase>;

TEST_P(AuthCacheLayerRefusedLogin, ReportsTheServersCode)
{
    const auto &c = GetParam();
    const LoginOutcome outcome = h.login(QString::fromUtf8(c.username), QString::fromUtf8(c.password));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(errorCodeOf(outcome.error), c.errorCode);
    EXPECT_FALSE(outcome.idm);
    EXPECT_FALSE(h.session->authenticated());
    EXPECT_FALSE(h.gateway->getData(u"authInfo"_s));
    EXPECT_TRUE(h.delegate->logins.empty());
}

INSTANTIATE_TEST_SUITE_P(All, AuthCacheLayerRefusedLogin,
    testing::Values(RefusedLoginCase{"wrong_password", "ann.ng", "harbour-42", 1},
        RefusedLoginCase{"unknown_user", "nobody", "x", 1},
        RefusedLoginCase{"temporarily_locked", "lena.locked", "Pier-303", 24}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthCacheLayerTest, IdentityManagementAnswerIsARedirectWithItsConfiguration)
{
    const LoginOutcome outcome = h.login(u"sam.sso"_s, u"unused"_s);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(errorCodeOf(outcome.error), 6);
    ASSERT_TRUE(outcome.idm);
    EXPECT_EQ(outcome.idm->name, u"Tessora"_s);
    EXPECT_EQ(outcome.idm->loginUrl, u"https://idm.tessora.example/login"_s);
    EXPECT_FALSE(h.session->authenticated());
}

TEST_F(AuthCacheLayerTest, CredentialLoginWithoutAPodStillSignsIn)
{
    const LoginOutcome outcome = h.login(u"tom.nopod"_s, u"Canal-7"_s);
    ASSERT_TRUE(outcome.success);
    EXPECT_FALSE(h.session->clientPod());
    EXPECT_FALSE(h.server.requests()[1].hasHeader("Client-Pod"));

    // The next read looks the pod up again (the set lacks "Client-Pod"), and still finds none.
    h.server.clearRequests();
    const HttpHeaders headers = h.headers();
    EXPECT_FALSE(headers.contains(u"Client-Pod"_s));
    EXPECT_EQ(headers.value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/pod/v1"_s), 1);
    EXPECT_FALSE(h.session->isAuthInProgress());
}

TEST_F(AuthCacheLayerTest, RestoredSessionHasItsHeadersWithoutTheNetwork)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s);
    ASSERT_TRUE(outcome.success);
    h.server.clearRequests();
    h.setOnline(false);

    const auto restarted = h.makeSession();
    ASSERT_TRUE(restarted->authenticated());
    const HttpHeaders headers = await(restarted->apiHeaders());
    EXPECT_EQ(headers.value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(headers.value(u"Client-Pod"_s), u"pod-7"_s);
    EXPECT_EQ(restarted->clientPod(), u"pod-7"_s);
    EXPECT_EQ(h.server.requestCount(), 0);

    // Online too: the set made from the stored record is current, so no pod look-up and no refresh.
    h.setOnline(true);
    const auto online = h.makeSession();
    EXPECT_EQ(await(online->apiHeaders()), headers);
    EXPECT_EQ(h.server.requestCount(), 0);
    EXPECT_FALSE(online->isAuthInProgress());
}

TEST_F(AuthCacheLayerTest, ExpiredTokenIsRefreshedBeforeTheRequestLeaves)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021);
    ASSERT_TRUE(outcome.success);
    const QString firstRefresh = storedRefreshToken(h);
    h.server.clearRequests();

    // The device clock runs two hours ahead: the first token (one hour) has expired, the next (four) has not.
    h.directory->setAccessTokenLifetime(std::chrono::hours(4));
    h.advanceClock(std::chrono::hours(2));
    EXPECT_FALSE(h.session->authenticated()->jwt());
    const HttpHeaders headers = h.headers();

    const QString renewed = headers.value(u"Authorization"_s);
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, *outcome.token);
    EXPECT_EQ(headers.value(u"Client-Pod"_s), u"pod-7"_s);
    ASSERT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
    const auto refresh = h.server.lastRequest();
    EXPECT_EQ(refresh->header("Client-Pod"), "pod-7");
    EXPECT_EQ(refresh->header("Client-Id"), "4021");
    EXPECT_EQ(refresh->header("User-Id"), "77");
    EXPECT_FALSE(refresh->hasHeader("Authorization"));
    EXPECT_EQ(refresh->formItems(), (QList<testserver::QueryItem>{{u"refresh_token"_s, firstRefresh}}));

    EXPECT_NE(storedRefreshToken(h), firstRefresh);
    EXPECT_EQ(h.gateway->getString(KeychainKeys::authToken), renewed);
    EXPECT_FALSE(h.session->isAuthInProgress());
    EXPECT_EQ(h.delegate->backgroundTaskNames.back(), u"Finish Refresh Token Task"_s);

    // The refreshed record keeps the pod, so a restart needs no look-up.
    h.server.clearRequests();
    EXPECT_EQ(await(h.makeSession()->apiHeaders()).value(u"Client-Pod"_s), u"pod-7"_s);
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(AuthCacheLayerTest, ForcedRefreshesRunOnceAndWaitingReadersGetTheNewToken)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s);
    ASSERT_TRUE(outcome.success);
    h.server.clearRequests();

    h.session->forceAccessTokenRefresh();
    h.session->forceAccessTokenRefresh();
    EXPECT_TRUE(h.session->isForcedRefreshPending());

    // Two requests read their headers while the refresh is on its way.
    auto first = h.session->apiHeaders();
    auto second = h.session->apiHeaders();
    const HttpHeaders a = await(std::move(first));
    const HttpHeaders b = await(std::move(second));

    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
    EXPECT_NE(a.value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(h.session->isForcedRefreshPending());

    // Settled: the next read is served from the cached set.
    h.server.clearRequests();
    EXPECT_EQ(h.headers(), a);
    EXPECT_EQ(h.server.requestCount(), 0);
}

// A session its user or the app has ended is never renewed: neither a forced refresh (a request the server
// refused after the sign-out) nor a refresh already on its way brings it back, and the next login renews again.
TEST_F(AuthCacheLayerTest, AnEndedSessionIsNeverRenewedUntilTheNextLogin)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s);
    ASSERT_TRUE(outcome.success);
    h.server.clearRequests();

    // A refresh under way when the session ends.
    h.session->forceAccessTokenRefresh();
    h.session->endSession();
    EXPECT_TRUE(h.session->isSessionEnded());
    // Read behind the refresh: it has ended by now.
    EXPECT_EQ(h.headers().value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(h.session->authenticated()->jwt(), outcome.token) << "the late answer renewed the ended session";
    EXPECT_FALSE(h.session->isAuthInProgress());

    h.server.clearRequests();
    h.session->forceAccessTokenRefresh();
    EXPECT_FALSE(h.session->isForcedRefreshPending());
    EXPECT_EQ(h.headers().value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 0);

    const LoginOutcome again = h.login(u"ann.ng"_s, u"Harbour-42"_s);
    ASSERT_TRUE(again.success);
    EXPECT_FALSE(h.session->isSessionEnded());
    h.server.clearRequests();
    h.session->forceAccessTokenRefresh();
    EXPECT_NE(h.headers().value(u"Authorization"_s), *again.token);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
}

struct RefreshFailureCase {
    const char *name;
    int status; ///< 0: revoke the refresh token and let the real route answer
    const char *body;
    bool endsSession;
    int reportedCode;
};

using AuthCacheLayerRefreshFailure = SessionHarnessCases<RefreshFailureCase>;

TEST_P(AuthCacheLayerRefreshFailure, EndsTheSessionOnlyWhenTheServerRefusedIt)
{
    const auto &c = GetParam();
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    if (c.status == 0) {
        h.directory->refreshTokens().revokeToken(storedRefreshToken(h));
    } else {
        const int status = c.status;
        const QByteArray body(c.body);
        h.server.addRoute(
            testserver::Method::Post, u"/kv/rest/auth/v1/refresh"_s, [status, body](const testserver::Request &) {
                return testserver::Response(status, body, "application/json");
            });
    }
    const HttpHeaders before = h.headers();

    h.session->forceAccessTokenRefresh();
    const HttpHeaders after = h.headers();

    ASSERT_EQ(h.delegate->loginLogs.size(), 1u);
    EXPECT_EQ(h.delegate->loginLogs[0].method, u"Refresh Token"_s);
    EXPECT_FALSE(h.delegate->loginLogs[0].success);
    EXPECT_EQ(h.delegate->loginLogs[0].attributes.value(u"errorCode"_s), QString::number(c.reportedCode));
    EXPECT_EQ(h.delegate->loginLogs[0].attributes.value(u"userId"_s), u"77"_s);
    EXPECT_FALSE(h.delegate->loginLogs[0].attributes.value(u"errorDescription"_s).isEmpty());
    EXPECT_FALSE(h.session->isForcedRefreshPending());
    EXPECT_FALSE(h.session->isAuthInProgress());

    if (c.endsSession) {
        EXPECT_EQ(h.delegate->refreshFailures.size(), 1u);
        EXPECT_FALSE(h.session->authenticated());
        EXPECT_FALSE(h.gateway->getData(u"authInfo"_s));
        EXPECT_FALSE(h.gateway->getString(KeychainKeys::refreshToken));
        EXPECT_EQ(after, h.sharedData->basicHeaders());
        EXPECT_FALSE(h.session->clientInfo());
        // The user name and the last pod stay for the next login.
        EXPECT_EQ(h.session->username(), u"ann.ng"_s);
        EXPECT_EQ(h.session->clientPod(), u"pod-7"_s);
    } else {
        EXPECT_TRUE(h.delegate->refreshFailures.empty());
        EXPECT_TRUE(h.session->authenticated());
        EXPECT_EQ(after, before);
    }
}

INSTANTIATE_TEST_SUITE_P(All, AuthCacheLayerRefreshFailure,
    testing::Values(RefreshFailureCase{"revoked_refresh_token", 0, "", true, 19},
        RefreshFailureCase{"unauthorized_with_other_code", 401, R"({"errorCode":"2","error":"Wrong pod"})", true, 2},
        RefreshFailureCase{"unauthorized_without_body", 401, "", true, 401},
        RefreshFailureCase{"server_error", 500, "", false, 500},
        RefreshFailureCase{"maintenance", 503, R"({"errorCode":"M","error":"Down"})", false, 503}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AuthCacheLayerErrors, ServerErrorsGetTheLoginTitleAndMessage)
{
    const auto mapped = basicErrorOf(
        AuthCacheLayer::process(std::make_exception_ptr(KVBasicError::genericError(u"boom"_s, std::nullopt, 500))));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->title(), u"Authentication Failure"_s);
    EXPECT_EQ(mapped->msg(), u"Try to Log in again."_s);
    EXPECT_EQ(mapped->statusCode(), 500);

    const auto kept = basicErrorOf(
        AuthCacheLayer::process(std::make_exception_ptr(KVBasicError::genericError(u"Bad date"_s, std::nullopt, 422))));
    EXPECT_EQ(kept->msg(), u"Bad date"_s);
    EXPECT_EQ(kept->title(), u"Authentication Failure"_s);

    const auto answer401 = basicErrorOf(AuthCacheLayer::process(std::make_exception_ptr(
        RequestLayerError::underlying(TransportError(204, u"denied"_s), Response{401, {}, {}, {}}))));
    ASSERT_TRUE(answer401);
    EXPECT_EQ(answer401->kind(), KVBasicError::Case::unauthorized);
    EXPECT_EQ(answer401->code(), u"19"_s);
    EXPECT_EQ(answer401->msg(), u"Your access token expired"_s);
}

TEST_F(AuthCacheLayerTest, OfflineHeadersUseTheStoredTokenAndAForcedRefreshWaitsForTheNetwork)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s);
    ASSERT_TRUE(outcome.success);
    h.setOnline(false);
    h.server.clearRequests();

    h.session->forceAccessTokenRefresh();
    const HttpHeaders offline = h.headers();
    EXPECT_EQ(offline.value(u"Authorization"_s), *outcome.token);
    EXPECT_EQ(offline.value(u"Client-Pod"_s), u"pod-7"_s);
    EXPECT_TRUE(h.session->isForcedRefreshPending());
    EXPECT_FALSE(h.session->isAuthInProgress());
    EXPECT_EQ(h.server.requestCount(), 0);

    h.setOnline(true);
    const HttpHeaders online = h.headers();
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
    EXPECT_NE(online.value(u"Authorization"_s), *outcome.token);
    EXPECT_FALSE(h.session->isForcedRefreshPending());
}

TEST_F(AuthCacheLayerTest, ExpiredStoredSessionOfflineGivesTheBasicHeaders)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    h.advanceClock(std::chrono::hours(2));
    h.setOnline(false);
    const auto restarted = h.makeSession();
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(await(restarted->apiHeaders()), h.sharedData->basicHeaders());
        EXPECT_FALSE(restarted->isAuthInProgress());
    }
}

TEST_F(AuthCacheLayerTest, NobodySignedInGivesExactlyTheBasicHeaders)
{
    EXPECT_FALSE(h.session->hasAuthenticated());
    EXPECT_EQ(h.headers(), h.sharedData->basicHeaders());
    EXPECT_EQ(h.headers(), h.sharedData->basicHeaders());
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(AuthCacheLayerTest, PurgeForgetsTheSessionButKeepsThePodAndFollowsTheServerOverride)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021).success);
    // The shared suite holds the store's id, never a token or the session record.
    EXPECT_EQ(h.sharedDefaults->value(u"KVAuthInfoClientID"_s).toLongLong(), 4021);
    EXPECT_FALSE(h.sharedDefaults->contains(u"authInfo"_s));
    EXPECT_FALSE(h.sharedDefaults->contains(u"authToken"_s));
    EXPECT_FALSE(h.sharedDefaults->contains(u"refreshToken"_s));
    // What an earlier installation left in the shared suite goes with the logout.
    h.sharedDefaults->setValue(u"authInfo"_s, u"{}"_s);
    h.sharedDefaults->setValue(u"clientPod"_s, u"pod-old"_s);
    await(h.gateway->save(u"sso-company"_s, u"ssoClient"_s));
    // The server was changed on the hidden screen before the logout.
    const QString before = h.sharedData->baseURLString();
    *h.serverOverride = u"https://qa.kelvaro.com"_s;
    EXPECT_EQ(h.sharedData->baseURLString(), before);
    // A refusing keychain item does not keep the others.
    h.backend->failOn(u"clientId"_s, KeychainError(KeychainError::Kind::other, u"busy"_s));
    await(h.session->purgeAll());

    EXPECT_FALSE(h.session->authenticated());
    EXPECT_EQ(h.sharedData->baseURL(), QUrl(u"https://qa.kelvaro.com"_s));
    EXPECT_EQ(h.headers(), h.sharedData->basicHeaders());
    EXPECT_EQ(h.session->clientPod(), u"pod-7"_s);
    EXPECT_FALSE(h.session->isAuthInProgress());
    for (const char *key : {"authToken", "refreshToken", "authInfo"})
        EXPECT_FALSE(h.gateway->getData(QString::fromLatin1(key))) << key;
    // The names stay for the next login.
    EXPECT_EQ(h.gateway->getString(KeychainKeys::username), u"ann.ng"_s);
    EXPECT_EQ(h.gateway->getString(KeychainKeys::ssoClient), u"sso-company"_s);
    for (const char *key : {"KVAuthInfoClientID", "clientPod", "authInfo"})
        EXPECT_FALSE(h.sharedDefaults->contains(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(UserDefaults::standard().contains(u"KVAuthInfoClientID"_s));
    EXPECT_FALSE(h.session->clientInfo());
    EXPECT_FALSE(h.session->stores());
    EXPECT_TRUE(h.session->allowedModules().empty());
}

namespace {

// A session-bound layer as the app's object graph registers it.
struct CountingLayer final : SessionPurgeable {
    void purgeAll() override { ++purges; }
    int purges = 0;
};

struct RecordingReporter final : NonFatalReporter {
    void record(const NonFatalReport &report) override { reports.push_back(report); }
    std::vector<NonFatalReport> reports;
};

} // namespace

TEST_F(AuthCacheLayerTest, LogoutEmptiesEveryLayerBoundToTheSessionAndTheWidget)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021).success);
    const auto contacts = std::make_shared<CountingLayer>();
    h.session->addPurgeable(contacts);
    auto gone = std::make_shared<CountingLayer>();
    h.session->addPurgeable(gone);
    gone.reset();
    // What the widget shows, and a file of a layer this run never made (an earlier user's contacts).
    ShiftGlanceWidgetCache widget;
    widget.setShouldUseCache(true);
    ASSERT_TRUE(widget.shouldUseCache());
    storage::createFolderIfNeeded(StorageType::cache);
    const QString stale = QDir(storage::folder(StorageType::cache)).filePath(u"ContactsCacheLayer-contacts.json"_s);
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[]");
    }

    await(h.session->purgeAll());

    EXPECT_EQ(contacts->purges, 1);
    EXPECT_FALSE(ShiftGlanceWidgetCache().shouldUseCache());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_FALSE(h.session->stores());
}

TEST_F(AuthCacheLayerTest, ARefusedKeychainSaveIsReportedWithoutTheToken)
{
    const auto reporter = std::make_shared<RecordingReporter>();
    NetworkEnvironment reported = h.network;
    reported.nonFatalReporter = reporter;
    const auto session = std::make_shared<AuthCacheLayer>(
        std::make_shared<AuthCacheService>(reported), h.gateway, reported, h.sharedData);
    h.backend->failOn(u"authInfo"_s, KeychainError(KeychainError::Kind::other, u"busy"_s));
    const auto record = std::make_shared<const AuthenticatedDTO>(
        false, false, Instant::now().addingSeconds(600), u"tok-secret-1"_s, u"ref-secret-2"_s);

    await(session->saveState(record, 4021.0));

    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_TRUE(reporter->reports[0].error.contains(u"authInfo"_s)) << qPrintable(reporter->reports[0].error);
    for (const QString &secret : {u"tok-secret-1"_s, u"ref-secret-2"_s})
        EXPECT_FALSE(reporter->reports[0].error.contains(secret));
}

TEST_F(AuthCacheLayerTest, SaveStateKeepsAnEarlierRefreshTokenAndOnlyWholeClientIds)
{
    await(h.gateway->save(u"earlier"_s, u"refreshToken"_s));
    auto record = std::make_shared<const AuthenticatedDTO>(false, false, Instant::now().addingSeconds(600), u"t"_s);
    await(h.session->saveState(record, 12.5));
    EXPECT_EQ(storedRefreshToken(h), u"earlier"_s);
    EXPECT_EQ(h.gateway->getString(KeychainKeys::authToken), u"t"_s);
    EXPECT_FALSE(h.sharedDefaults->contains(u"KVAuthInfoClientID"_s));
    await(h.session->saveState(nullptr, 12.0));
    EXPECT_EQ(h.sharedDefaults->value(u"KVAuthInfoClientID"_s).toLongLong(), 12);
}

struct SaveFailureCase {
    const char *name;
    const char *failingItem;
    int itemsWritten; ///< of "username", "refreshToken", "authToken", "authInfo", in the order they are saved
};

using AuthCacheLayerSaveFailure = SessionHarnessCases<SaveFailureCase>;

TEST_P(AuthCacheLayerSaveFailure, StopsAtTheRefusedItemAndKeepsTheSessionInMemory)
{
    const auto &c = GetParam();
    const auto active = std::make_shared<const AuthenticatedDTO>(
        false, false, Instant::now().addingSeconds(600), u"active"_s, u"r-active"_s);
    h.session->setAuthenticated(active);
    h.backend->failOn(QString::fromLatin1(c.failingItem), KeychainError(KeychainError::Kind::other, u"busy"_s));
    const auto record = std::make_shared<const AuthenticatedDTO>(false, false, Instant::now().addingSeconds(600),
        u"t-new"_s, u"r-new"_s, std::nullopt, std::nullopt, u"ann.ng"_s);

    await(h.session->saveState(record, 4021.0));

    const QStringList order{u"username"_s, u"refreshToken"_s, u"authToken"_s, u"authInfo"_s};
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(h.gateway->getData(order[i]).has_value(), i < c.itemsWritten) << order[i].toStdString();
    // The store's id goes first and is kept; the session in memory is not the saved one.
    EXPECT_EQ(h.sharedDefaults->value(u"KVAuthInfoClientID"_s).toLongLong(), 4021);
    EXPECT_EQ(h.session->authenticated(), active);
}

INSTANTIATE_TEST_SUITE_P(All, AuthCacheLayerSaveFailure,
    testing::Values(SaveFailureCase{"user_name", "username", 0}, SaveFailureCase{"refresh_token", "refreshToken", 1},
        SaveFailureCase{"access_token", "authToken", 2}, SaveFailureCase{"session_record", "authInfo", 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthCacheLayerTest, TokenLoginUsesThePodSetBeforehandAndAFailureRemovesTheSession)
{
    const QString ssoToken = h.directory->ssoTokens().issueToken(u"sara.sso"_s, std::chrono::minutes(5));
    h.session->setClientPod(u"pod-9"_s);
    const LoginOutcome outcome
        = h.awaitLogin([&](auto done) { h.session->authorizeByToken(ssoToken, StoreId(6010), done); });
    ASSERT_TRUE(outcome.success) << errorCodeOf(outcome.error);
    const auto jwtLogin = h.server.requests().at(0);
    EXPECT_EQ(jwtLogin.path, u"/kv/rest/auth/v1/jwt"_s);
    EXPECT_EQ(jwtLogin.header("Authorization"), ssoToken.toUtf8());
    EXPECT_EQ(jwtLogin.header("Client-Pod"), "pod-9");
    EXPECT_EQ(h.session->idmUsername(), std::nullopt); // the token login leaves the stored names alone
    EXPECT_EQ(h.session->authenticated()->idmUsername(), u"sara@tessora.example"_s);
    EXPECT_TRUE(h.delegate->logins.empty());
    EXPECT_EQ(h.headers().value(u"Client-Pod"_s), u"pod-9"_s);

    const LoginOutcome refused
        = h.awaitLogin([&](auto done) { h.session->authorizeByToken(u"forged"_s, StoreId(6010), done); });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(errorCodeOf(refused.error), 19);
    EXPECT_FALSE(h.session->authenticated());
    EXPECT_FALSE(h.gateway->getData(u"authInfo"_s));
}

// The two login calls are measured, each from its request to the server's answer, while the session
// talks to the server the traces are made for; every other request goes unmeasured.
TEST_F(AuthCacheLayerTest, BothLoginCallsAreMeasuredAgainstTheTracedServer)
{
    QTemporaryDir dir;
    const auto monitor
        = std::make_shared<JsonLinesPerformanceMonitor>(QDir(dir.path()).filePath(u"performance.jsonl"_s));
    const auto service = std::make_shared<AuthCacheService>(h.network);
    h.session = std::make_shared<AuthCacheLayer>(service, h.gateway, h.network, h.sharedData);
    h.session->setDelegate(h.delegate);
    const QString server = h.server.baseUrl().toString();
    service->setPerformanceTraces(
        std::make_shared<PerformanceTraceService>(std::make_shared<SessionTraceSession>(h.session), monitor, server));
    const auto lines = [&] {
        QFile file(monitor->path());
        std::vector<QJsonObject> out;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    out.push_back(QJsonDocument::fromJson(line).object());
            }
        }
        return out;
    };
    const auto base = [&](const QString &path) -> QString {
        return server.endsWith(u'/') ? QString(server + path) : QString(server + u'/' + path);
    };

    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021).success);
    auto traced = lines();
    ASSERT_EQ(traced.size(), 1u); // the pod look-up and the store's data are not measured
    EXPECT_EQ(traced[0].value(u"url"_s).toString(), base(u"kv/rest/auth/v1"_s));
    EXPECT_EQ(traced[0].value(u"method"_s).toString(), u"POST"_s);
    EXPECT_EQ(traced[0].value(u"responseCode"_s).toInt(), 200);
    // Filled when the answer came: the pod was known, the new session not yet stored.
    EXPECT_EQ(traced[0].value(u"attributes"_s).toObject().value(u"clientPod"_s).toString(), u"pod-7"_s);

    const QString ssoToken = h.directory->ssoTokens().issueToken(u"sara.sso"_s, std::chrono::minutes(5));
    ASSERT_TRUE(h.awaitLogin([&](auto done) { h.session->authorizeByToken(ssoToken, StoreId(6010), done); }).success);
    traced = lines();
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[1].value(u"url"_s).toString(), base(u"kv/rest/auth/v1/jwt"_s));
    EXPECT_EQ(traced[1].value(u"responseCode"_s).toInt(), 200);
    const QJsonObject attributes = traced[1].value(u"attributes"_s).toObject();
    EXPECT_EQ(attributes.value(u"userName"_s).toString(), u"ann.ng"_s);
    EXPECT_EQ(attributes.value(u"clientId"_s).toString(), u"4021"_s);
    EXPECT_EQ(attributes.value(u"userId"_s).toString(), u"77"_s);

    // Another server: the logins go on unmeasured.
    service->setPerformanceTraces(std::make_shared<PerformanceTraceService>(
        std::make_shared<SessionTraceSession>(h.session), monitor, u"https://app.kelvaro.com"_s));
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021).success);
    EXPECT_EQ(lines().size(), 2u);
}

// Without a user name there is nothing to look up: no request leaves and every form answers none,
// the completion form at once on the caller's thread. A server that cannot be reached is no pod either.
TEST_F(AuthCacheLayerTest, PodLookUpsWithoutAUserNameSendNothingAndAnswerAtOnce)
{
    AuthCacheService service(h.network);
    EXPECT_EQ(await(service.pod(std::nullopt)), std::nullopt);
    EXPECT_EQ(await(service.podAuth(std::nullopt)), std::nullopt);
    int calls = 0;
    service.podAuth(std::nullopt, [&](std::optional<ClientPodDTO> pod, std::exception_ptr error) {
        ++calls;
        EXPECT_FALSE(pod);
        EXPECT_FALSE(error);
    });
    EXPECT_EQ(calls, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.server.requests().empty());

    const auto closed = std::make_shared<SharedData>(SessionHarness::sharedDataEnvironment(u"http://127.0.0.1:9"_s));
    AuthCacheService unreachable(NetworkEnvironment{&h.manager, closed, &h.reachability});
    EXPECT_EQ(await(unreachable.pod(u"ann.ng"_s)), std::nullopt);
}

struct LoginAnswerCase {
    const char *name;
    bool tokenLogin;
    const char *body;
    // What the login throws: a decoding failure naming this key, or (empty) unauthorized with nothing attached.
    const char *missingKey;
};

using AuthCacheServiceLoginAnswer = SessionHarnessCases<LoginAnswerCase>;

// A 200 answer that is no usable login: the credential login falls back to the company configuration
// and reports that record's failure; the token login has no fallback; a token that is already expired
// (no JWT) is refused without a message.
TEST_P(AuthCacheServiceLoginAnswer, ThrowsWhatTheAnswerLacks)
{
    const auto &c = GetParam();
    const QByteArray body = QByteArray(c.body).replace("$EXPIRED", "1000");
    h.server.addRoute(testserver::Method::Post, c.tokenLogin ? u"/kv/rest/auth/v1/jwt"_s : u"/kv/rest/auth/v1"_s,
        [body](const testserver::Request &) { return testserver::Response::rawJson(body); });
    AuthCacheService service(h.network);
    std::exception_ptr error;
    try {
        if (c.tokenLogin)
            (void)await(service.auth(u"pod-7"_s, u"header.payload.sig"_s, std::nullopt));
        else
            (void)await(service.auth(u"pod-7"_s, u"ann.ng"_s, u"Harbour-42"_s, std::nullopt));
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    if (*c.missingKey) {
        const auto decoding = errorAs<json::DecodingError>(error);
        ASSERT_TRUE(decoding) << errorCodeOf(error);
        EXPECT_EQ(decoding->kind(), json::ErrorKind::keyNotFound) << decoding->what();
        EXPECT_EQ(decoding->pathString(), QString::fromUtf8(c.missingKey)) << decoding->what();
    } else {
        const auto refused = basicErrorOf(error);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->kind(), KVBasicError::Case::unauthorized);
        EXPECT_EQ(refused->errorCode(), 19);
        EXPECT_FALSE(refused->msg());
        EXPECT_FALSE(refused->code());
        EXPECT_FALSE(refused->payload());
    }
}

INSTANTIATE_TEST_SUITE_P(All, AuthCacheServiceLoginAnswer,
    testing::Values(LoginAnswerCase{"neither_record", false, R"({"unexpected":true})", "name"},
        LoginAnswerCase{
            "config_without_logout_page", false, R"({"name":"Tessora","loginUrl":"https://x"})", "logoutUrl"},
        LoginAnswerCase{"expired_token", false,
            R"({"token":"t","showSamlLogin":false,"token_expires_at":"$EXPIRED","shouldShowStartUpForm":false})", ""},
        LoginAnswerCase{"token_login_gets_a_configuration", true,
            R"({"name":"Tessora","loginUrl":"https://x","logoutUrl":"https://y"})", "token"},
        LoginAnswerCase{"token_login_expired_token", true,
            R"({"token":"t","showSamlLogin":false,"token_expires_at":"$EXPIRED","shouldShowStartUpForm":false})", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthCacheLayerTest, FailedCredentialLoginKeepsTheEarlierSession)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    const auto earlier = h.session->authenticated();
    EXPECT_FALSE(h.login(u"ann.ng"_s, u"wrong"_s).success);
    EXPECT_EQ(h.session->authenticated(), earlier);
    EXPECT_TRUE(h.gateway->getData(u"authInfo"_s));
}

TEST_F(AuthCacheLayerTest, LateRefreshReleasesItsReaderWithoutBlockingAndStillUpdatesTheSession)
{
    const LoginOutcome outcome = h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021);
    ASSERT_TRUE(outcome.success);
    h.session->setNetworkTimeout(std::chrono::seconds(0)); // a reader waits one second for the rebuild
    testserver::AuthDirectory *dir = h.directory;
    const auto user = dir->user(u"ann.ng"_s);
    ASSERT_TRUE(user);
    h.server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/auth/v1/refresh"_s,
        [dir, user](const testserver::Request &, testserver::Responder responder) {
            QTimer::singleShot(std::chrono::milliseconds(2500), responder.context(),
                [dir, user, responder] { responder.send(testserver::Response::json(dir->openSession(*user, 4021))); });
        });

    // The thread that delivers the answer keeps running while the reader waits.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);

    // The token has expired: the next read rebuilds the headers through a refresh.
    h.directory->setAccessTokenLifetime(std::chrono::hours(4));
    h.advanceClock(std::chrono::hours(2));
    const HttpHeaders waited = h.headers();
    EXPECT_EQ(waited.value(u"Authorization"_s), *outcome.token); // released by its time-out: the set cached so far
    EXPECT_GT(ticks, 5);
    EXPECT_FALSE(h.session->authenticated()->jwt());

    // The late answer still renews the session; reads after it need no request.
    ASSERT_TRUE(spinUntil([&] { return h.session->authenticated()->jwt().has_value(); }));
    EXPECT_FALSE(h.session->isAuthInProgress());
    h.server.clearRequests();
    EXPECT_EQ(h.headers().value(u"Authorization"_s), h.session->authenticated()->jwt());
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(AuthCacheLayerTest, RequestWithAnExpiredTokenLeavesWithTheRenewedOne)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s, 4021).success);
    // The server no longer takes the first token either: only a renewed one gets the profile.
    const QString first = *h.session->authenticated()->jwt();
    h.server.tokens().revokeToken(first);
    h.directory->setAccessTokenLifetime(std::chrono::hours(4));
    h.advanceClock(std::chrono::hours(2));
    h.server.clearRequests();

    std::optional<std::exception_ptr> reloaded;
    h.session->forceRefreshAuthInfo([&](std::exception_ptr error) { reloaded = error; });
    ASSERT_TRUE(spinUntil([&] { return reloaded.has_value(); }));
    EXPECT_FALSE(*reloaded) << errorCodeOf(*reloaded);

    const auto requests = h.server.requests();
    qsizetype refreshAt = -1;
    qsizetype firstDataRequestAt = -1;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (requests[i].path == u"/kv/rest/auth/v1/refresh"_s && refreshAt < 0)
            refreshAt = i;
        if (!requests[i].path.startsWith(u"/kv/rest/auth/"_s) && firstDataRequestAt < 0)
            firstDataRequestAt = i;
    }
    ASSERT_GE(refreshAt, 0);
    ASSERT_GT(firstDataRequestAt, refreshAt);
    const QString renewed = *h.session->authenticated()->jwt();
    EXPECT_NE(renewed, first);
    EXPECT_EQ(requests[firstDataRequestAt].header("Authorization"), renewed.toUtf8());
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/v1/refresh"_s), 1);
}

// What the login screen asks before anyone signs in: the companies that sign in through single sign-on.
template <class T> struct IdmAnswer {
    bool success = false;
    std::exception_ptr error;
    std::optional<T> value;
    bool onMainThread = false;
};

template <class T> IdmAnswer<T> awaitIdm(const std::function<void(AuthCacheLayer::ResultCompletion<T>)> &start)
{
    auto answer = std::make_shared<std::optional<IdmAnswer<T>>>();
    start([answer](bool success, std::exception_ptr error, std::optional<T> value) {
        *answer = IdmAnswer<T>{success, error, std::move(value), QThread::currentThread() == qApp->thread()};
    });
    if (!spinUntil([answer] { return answer->has_value(); }))
        throw std::runtime_error("the configuration question did not complete");
    return **answer;
}

QString sessionCacheFile(const QString &name)
{
    return QDir(storage::folder(StorageType::permanent)).filePath(u"AuthCacheLayer-"_s + name + u".json"_s);
}

// The answer comes back before its file is written; a question asked in between may go to the server again.
bool cacheFileWrittenSince(const QString &path, const QDateTime &since)
{
    return spinUntil([&] {
        const QFileInfo info(path);
        return info.exists() && info.lastModified() >= since;
    });
}

IdmAnswer<IdmConfigDTO> companyConfig(SessionHarness &h, const QString &company)
{
    return awaitIdm<IdmConfigDTO>(
        [&](AuthCacheLayer::ResultCompletion<IdmConfigDTO> done) { h.session->samlConfig(company, std::move(done)); });
}

TEST_F(AuthCacheLayerTest, CompanyConfigurationIsFoundByNameInAnyCaseAndAnsweredFromTheDeviceForFiveMinutes)
{
    const QString companies = u"/kv/rest/new/saml/companies"_s;
    const QString path = sessionCacheFile(u"SamlCompanies"_s);
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
    // Two listed names differ only in case: the earlier entry answers.
    const auto first = companyConfig(h, u"tessora"_s);
    ASSERT_TRUE(first.success);
    EXPECT_TRUE(first.onMainThread);
    ASSERT_TRUE(first.value);
    EXPECT_EQ(first.value->loginUrl, u"https://idm.tessora.example/login"_s);
    ASSERT_TRUE(cacheFileWrittenSince(path, start));
    EXPECT_EQ(companyConfig(h, u"BRIGHTLINE foods"_s).value->name, u"Brightline Foods"_s);
    // A name the list lacks is no failure.
    const auto unknown = companyConfig(h, u"Nobody Inc"_s);
    EXPECT_TRUE(unknown.success);
    EXPECT_FALSE(unknown.value);
    EXPECT_EQ(h.requestsTo(companies), 1);

    // The file lives five minutes; after that the server is asked again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime aged = QDateTime::currentDateTimeUtc().addSecs(-301);
    ASSERT_TRUE(file.setFileTime(aged, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(companyConfig(h, u"Tessora"_s).value);
    EXPECT_EQ(h.requestsTo(companies), 2);
    ASSERT_TRUE(cacheFileWrittenSince(path, aged.addSecs(2)));

    // A logout forgets the list.
    await(h.session->purgeAll());
    EXPECT_TRUE(companyConfig(h, u"Tessora"_s).value);
    EXPECT_EQ(h.requestsTo(companies), 3);
}

TEST_F(AuthCacheLayerTest, GlobalProfileConfigurationComesOnceAndAFailedListReachesTheCompletion)
{
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
    const auto global = awaitIdm<IdmConfigDTO>([&](AuthCacheLayer::ResultCompletion<IdmConfigDTO> done) {
        h.session->loadGlobalProfileConfig(std::move(done));
    });
    ASSERT_TRUE(global.success);
    EXPECT_TRUE(global.onMainThread);
    ASSERT_TRUE(global.value);
    EXPECT_EQ(global.value->name, u"global-profile"_s);
    EXPECT_TRUE(global.value->showSamlLogin);
    ASSERT_TRUE(cacheFileWrittenSince(sessionCacheFile(u"Global-Profile-Config"_s), start));
    EXPECT_TRUE(awaitIdm<IdmConfigDTO>([&](AuthCacheLayer::ResultCompletion<IdmConfigDTO> done) {
        h.session->loadGlobalProfileConfig(std::move(done));
    }).value);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/auth/global-profile-config"_s), 1);

    h.server.addRoute(testserver::Method::Get, u"/kv/rest/new/saml/companies"_s,
        [](const testserver::Request &) { return testserver::Response::error(503, u"9"_s, u"Down for now"_s); });
    const auto failed = companyConfig(h, u"Tessora"_s);
    EXPECT_FALSE(failed.success);
    EXPECT_FALSE(failed.value);
    EXPECT_EQ(errorCodeOf(failed.error), 503);
    const auto list
        = awaitIdm<std::vector<IdmConfigDTO>>([&](AuthCacheLayer::ResultCompletion<std::vector<IdmConfigDTO>> done) {
              h.session->loadSamlCompanies(std::move(done));
          });
    EXPECT_FALSE(list.success);
    EXPECT_TRUE(list.error);
}

} // namespace
