// The session plugin over real HTTP: session headers on every non-authentication
// request, exactly one forced refresh after a 401 (none for authentication
// requests), nothing from a signed-out or vanished session, and a session whose
// headers take a token refresh over HTTP or arrive from another thread.

#include "networktestsupport.h"

#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroThread>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

using namespace kv;
using kv::test::RecordingSession;
using kv::test::thrownBy;
using testserver::Method;
using testserver::TestServer;
namespace ts = kv::testserver;

namespace {

using Stores = std::map<QString, QString>;

// Decodes the literal as UTF-8, so the result doesn't depend on the system's locale.
QString authText(const char *text)
{
    return QString::fromUtf8(text);
}

// gtest builds a new fixture object for each test, so the request count and the session's call
// counters start afresh and the tests can check exact numbers.
class AuthInjectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp before baseUrl() is used, and gtest then skips the
        // test body.
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
        // Open the employee's stores only to a valid token; count what arrives.
        server.addRoute(
            Method::Get, authText("/kv/rest/employee/stores"),
            [](const ts::Request &request) {
                // The answer names the user the server found for the token. A test can therefore
                // read from store "1" whose token arrived: "jane" for the one issued below,
                // "renewed" for a refreshed one.
                return ts::Response::json(QJsonObject{{authText("1"), request.user}});
            },
            TestServer::Access::Protected);
        // Answers 401 whatever headers arrive, so the authentication test meets a refusal without
        // needing a bad token.
        server.addRoute(Method::Get, authText("/kv/rest/auth/global-profile-config"),
            [](const ts::Request &) { return ts::Response::error(401, authText("IDM"), authText("No profile")); });
        // "Version" is set to "2" on purpose. The target brings "1" of its own, so the value the
        // server receives shows which side won.
        session->headers
            = {{authText("Authorization"), server.tokens().issueToken(authText("jane"), std::chrono::hours(1))},
                {authText("Client-Pod"), authText("pod-7")}, {authText("Version"), authText("2")}};
    }

    // The service gets the session only as a weak pointer and the manager as a plain address, so
    // the test has to keep both alive for as long as it wants them used.
    template <class T> NetworkService<T> service(std::weak_ptr<AuthSession> authCache)
    {
        return NetworkService<T>(NetworkEnvironment{&manager, shared}, std::move(authCache));
    }

    // Members are destroyed in reverse order, so the server goes last, after the manager that
    // holds connections to it.
    TestServer server;
    std::shared_ptr<const test::FixedSharedData> shared;
    QNetworkAccessManager manager;
    std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
};

TEST_F(AuthInjectorTest, SessionHeadersJoinEveryRequestAndWinOverTheTargets)
{
    // The temporary service and provider live until the end of the full expression, so they are
    // still there while await() runs the request.
    const Stores stores
        = test::await(service<EmployeeTarget>(session).provider().asyncRequest<Stores>(EmployeeTarget::stores()));
    EXPECT_EQ(stores.at(authText("1")), authText("jane"));
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Client-Pod"), QByteArray("pod-7"));
    // The target's own "1" would arrive here if the session's headers were merged first and the
    // target's laid over them.
    EXPECT_EQ(request->header("Version"), QByteArray("2"));
    // This header isn't among the session's, so its arrival shows that the merge adds to the
    // target's headers and doesn't replace the whole set.
    EXPECT_EQ(request->header("Application-Type"), QByteArray("11"));
    EXPECT_EQ(session->apiHeadersCalls, 1);
    EXPECT_EQ(session->refreshCalls, 0);
}

TEST_F(AuthInjectorTest, A401AsksForExactlyOneForcedRefreshAndIsNotRepeated)
{
    // Only the token changes. The header is still sent, so the server answers TOKEN_INVALID and
    // not AUTHORIZATION_MISSING.
    session->headers[authText("Authorization")] = authText("stale");
    const auto error
        = thrownBy<KVBasicError>(service<EmployeeTarget>(session).provider().asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), KVBasicError::Case::unauthorized);
    EXPECT_EQ(error->code(), authText("TOKEN_INVALID"));
    EXPECT_EQ(session->refreshCalls, 1);
    // One arrival proves that the refresh doesn't send the refused request a second time.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(AuthInjectorTest, A401WithoutBodyStillForcesTheRefresh)
{
    // Without a body there is no error code or message to decode. The error is then the generic
    // one with status 401, not the unauthorized case, yet the refresh still happens: it hangs on
    // the status, not on the kind of error.
    server.addRoute(Method::Get, authText("/kv/rest/employee/permissions"),
        [](const ts::Request &) { return ts::Response::empty(401); });
    const auto error = thrownBy<KVBasicError>(
        service<EmployeeTarget>(session).provider().asyncRequest(EmployeeTarget::permissions()));
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, KVBasicError::genericError(std::nullopt, std::nullopt, 401));
    EXPECT_EQ(session->refreshCalls, 1);
}

// A refused token is renewed before the caller hears of it. A renewal that keeps the session hands on the
// server's refusal; one that ends it answers with the session's end, whatever form the caller asked in, so
// that no screen shows the server's words for what the session says itself.
TEST_F(AuthInjectorTest, ARefusedTokenWhoseRenewalEndsTheSessionAnswersWithTheSessionsEnd)
{
    session->headers[authText("Authorization")] = authText("stale");
    // A copy, so that each run below can start from the same headers in a session of its own.
    const HttpHeaders stale = session->headers;
    enum class Form { typed, unfiltered, dropped };
    // Two outcomes times three forms give six runs. Each makes a new session, so its refresh count
    // starts at zero.
    for (const bool renewalEnds : {false, true})
        for (const Form form : {Form::typed, Form::unfiltered, Form::dropped}) {
            SCOPED_TRACE(testing::Message()
                << (renewalEnds ? "the renewal ends the session" : "it keeps it") << ", form " << int(form));
            auto renewing = std::make_shared<RecordingSession>();
            renewing->headers = stale;
            // A raw pointer, because a shared one captured by a function stored in the session
            // itself would keep the session alive for ever. It stays valid since "renewing"
            // outlives every use in this round.
            RecordingSession *watched = renewing.get();
            // Asked again after the forced refresh: that is the renewal's outcome.
            renewing->headerSource = [watched, stale, renewalEnds]() -> QCoro::Task<HttpHeaders> {
                // The first call comes before the request, with refreshCalls at 0, so the session
                // still counts as signed in and the stale token goes out. After the 401 the count
                // is 1, and only then does the session end.
                if (watched->refreshCalls > 0 && renewalEnds)
                    watched->signedIn = false;
                co_return stale;
            };
            const auto provider = service<EmployeeTarget>(renewing).provider();
            std::exception_ptr thrown;
            try {
                if (form == Form::typed)
                    (void)test::await(provider.asyncRequest<Stores>(EmployeeTarget::stores()));
                else if (form == Form::unfiltered)
                    (void)test::await(provider.asyncRequestWithoutFilterResponse(EmployeeTarget::stores()));
                else
                    test::await(provider.postAsyncRequest(EmployeeTarget::stores()));
            } catch (...) {
                // Kept for later, so the refresh count is checked for every form before the
                // exception is sorted by type.
                thrown = std::current_exception();
            }
            EXPECT_EQ(watched->refreshCalls, 1);
            // With nothing thrown both flags stay false, which is the expected result for the
            // unfiltered form with a kept session.
            bool ended = false;
            bool refused = false;
            try {
                if (thrown)
                    std::rethrow_exception(thrown);
            } catch (const SessionEndedError &) {
                ended = true;
            } catch (const KVBasicError &e) {
                refused = e.kind() == KVBasicError::Case::unauthorized;
            } catch (...) {
            }
            EXPECT_EQ(ended, renewalEnds);
            // The unfiltered form hands a kept session's 401 on as an answer.
            EXPECT_EQ(refused, !renewalEnds && form != Form::unfiltered);
        }
}

TEST_F(AuthInjectorTest, AuthenticationRequestsKeepTheirOwnHeadersAndForceNoRefresh)
{
    // The fixture's session is signed in and has headers to give, so their absence below comes
    // from the kind of target and not from the state of the session.
    const auto error = thrownBy<KVBasicError>(
        service<AuthTarget>(session).provider().asyncRequest(AuthTarget::globalProfileConfig()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), KVBasicError::Case::unauthorized);
    EXPECT_EQ(session->refreshCalls, 0);
    EXPECT_EQ(session->apiHeadersCalls, 0);
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->hasHeader("Client-Pod"));
    EXPECT_FALSE(request->hasHeader("Authorization"));
}

TEST_F(AuthInjectorTest, NobodySignedInSendsOnlyTheTargetsHeaders)
{
    // The headers stay set in the session. That they don't arrive shows that the signed-in state
    // decides, not whether headers exist.
    session->signedIn = false;
    const auto error
        = thrownBy<KVBasicError>(service<EmployeeTarget>(session).provider().asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error);
    // This code, in place of TOKEN_INVALID, tells that no Authorization header was sent at all.
    EXPECT_EQ(error->code(), authText("AUTHORIZATION_MISSING"));
    EXPECT_EQ(session->apiHeadersCalls, 0);
    EXPECT_EQ(session->refreshCalls, 1); // the session is alive, so it hears of the 401
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->hasHeader("Client-Pod"));
    EXPECT_EQ(request->header("Version"), QByteArray("1"));
}

TEST_F(AuthInjectorTest, AVanishedSessionLeavesRequestsWithoutSessionHeaders)
{
    auto gone = std::make_shared<RecordingSession>();
    gone->headers = session->headers;
    const auto svc = service<EmployeeTarget>(gone);
    // Drops the last owner. The service has to be built before this, so that its weak pointer
    // expires between setup and request.
    gone.reset();

    const auto error = thrownBy<KVBasicError>(svc.provider().asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), authText("AUTHORIZATION_MISSING"));
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->hasHeader("Authorization"));
}

TEST_F(AuthInjectorTest, HeadersThatNeedATokenRefreshOverHttpDoNotBlockTheDeliveringThread)
{
    // The session renews its token with a request to the same server, on the same
    // thread, before it hands out headers; a blocking wait here would never end.
    server.addRoute(Method::Post, authText("/kv/rest/auth/v1/refresh"), [this](const ts::Request &request) {
        // The first form item has to carry the refresh token. With any other value the route
        // refuses, and the stores request never gets its headers.
        const bool known = request.formItems().value(0).second == authText("refresh-1");
        return known ? ts::Response::json(QJsonObject{
                   {authText("token"), server.tokens().issueToken(authText("renewed"), std::chrono::hours(1))}})
                     : ts::Response::error(401, authText("BAD_REFRESH"), authText("Unknown refresh token"));
    });
    // Authentication requests don't ask the session for headers, so the refresh inside
    // headerSource can't call headerSource again. The service holds the session weakly, so storing
    // a copy of it in the session makes no owning cycle.
    const auto auth = service<AuthTarget>(session);
    session->headerSource = [auth]() -> QCoro::Task<HttpHeaders> {
        const auto answer = co_await auth.provider().asyncRequest<std::map<QString, QString>>(
            AuthTarget::jwtRefresh(authText("refresh-1"), authText("pod-7"), std::nullopt, std::nullopt));
        co_return HttpHeaders{{authText("Authorization"), answer.at(authText("token"))}};
    };

    const Stores stores
        = test::await(service<EmployeeTarget>(session).provider().asyncRequest<Stores>(EmployeeTarget::stores()));
    EXPECT_EQ(stores.at(authText("1")), authText("renewed"));
    const auto requests = server.requests();
    // Fatal, because the next lines index both entries. Their order shows that the stores request
    // waited for the new token.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, authText("/kv/rest/auth/v1/refresh"));
    EXPECT_EQ(requests[1].path, authText("/kv/rest/employee/stores"));
}

TEST_F(AuthInjectorTest, HeadersDeliveredOnAnotherThreadStillSendFromTheManagersThread)
{
    QThread worker;
    worker.start();
    // Copied on the test's thread, because the coroutine reads it on the worker.
    const HttpHeaders headers = session->headers;
    session->headerSource = [&worker, headers]() -> QCoro::Task<HttpHeaders> {
        // From here the coroutine runs on the worker, and its caller is resumed there too. A
        // QNetworkAccessManager may only be used on the thread it lives in, so the request has to
        // move back before it is sent.
        co_await QCoro::moveToThread(&worker);
        co_return headers;
    };
    const Stores stores
        = test::await(service<EmployeeTarget>(session).provider().asyncRequest<Stores>(EmployeeTarget::stores()));
    // Stopped only once the answer is in, since the coroutine needs the worker's event loop to
    // resume. Destroying a QThread that still runs aborts the program, hence the wait.
    worker.quit();
    worker.wait();
    EXPECT_EQ(stores.at(authText("1")), authText("jane"));
}

} // namespace
