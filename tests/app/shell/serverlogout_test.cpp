// The sign-out's two network steps over real HTTP through the request layer: the server logout as the
// loopback server receives it, and the cookie wipe of the very manager the requests use.
#include "shell/user/serverlogout.h"

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/shareddatasource.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The server address and the basic headers every request of the app carries.
class LoopbackData final : public SharedDataSource {
public:
    explicit LoopbackData(QUrl base) : m_base(std::move(base)) {}
    [[nodiscard]] QUrl baseURL() const override { return m_base; }
    // The logout test looks for these two headers on the request it receives; they are there to
    // show that the logout leaves them out.
    [[nodiscard]] HttpHeaders basicHeaders() const override
    {
        return {{u"Version"_s, u"1"_s}, {u"Application-Type"_s, u"11"_s}};
    }

private:
    QUrl m_base;
};

// A plain request to a path of the loopback server.
struct PathTarget {
    QString path;
    // Copies the basic headers, as an ordinary request does, and sets nothing else but the path.
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const
    {
        RequestDescription r;
        r.path = path;
        r.headers = basicHeaders;
        return r;
    }
};

class SignOutRequests : public testing::Test {
protected:
    // The setup is here and not in a constructor because ASSERT_TRUE needs a function it can
    // return from.
    void SetUp() override
    {
        testserver::registerDemoRoutes(server);
        // Path=/ makes the cookie valid for the whole server, so /sso/page receives it although
        // /sso/start set it.
        server.addRoute(testserver::Method::Get, u"/sso/start"_s, [](const testserver::Request &) {
            testserver::Response answer;
            answer.addHeader("Set-Cookie", "idp-session=s3cr3t; Path=/");
            return answer;
        });
        server.addRoute(testserver::Method::Get, u"/sso/page"_s,
            [](const testserver::Request &) { return testserver::Response(); });
        ASSERT_TRUE(server.listen());
        // The address is read once the server is listening. The environment holds a bare pointer
        // to the fixture's manager, so the requests and the cookie wipe work on the same cookie
        // jar.
        network = {&manager, std::make_shared<LoopbackData>(server.baseUrl()), nullptr};
    }

    /** Sends a GET of `path` through the request layer and waits for its answer. */
    void get(const QString &path)
    {
        // A new service for each request: a cookie that survives from one call to the next must be
        // held by the manager.
        const NetworkService<PathTarget> service(network);
        (void)QCoro::waitFor(service.provider().asyncRequest(PathTarget{path}));
    }

    /** Runs a logout to its end; it never fails. */
    void logout(const std::optional<QString> &token)
    {
        // Waits in a local event loop until the task is finished, and fails the test if an
        // exception comes out of it.
        EXPECT_NO_THROW(QCoro::waitFor(sendServerLogout(network, token)));
    }

    testserver::TestServer server;
    QNetworkAccessManager manager;
    NetworkEnvironment network;
};

TEST_F(SignOutRequests, WithoutATokenNothingIsSentAndItCompletesAtOnce)
{
    // An absent token and an empty one are treated alike.
    for (const std::optional<QString> &token : {std::optional<QString>(), std::optional(QString())}) {
        auto logout = sendServerLogout(network, token);
        // Asked right after the call, before an event loop has run, so the task must have finished
        // without waiting for anything.
        EXPECT_TRUE(logout.isReady());
    }
    // Gives a request sent by mistake the time to reach the server.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SignOutRequests, TheLogoutCarriesTheTokenAloneAndEndsTheSession)
{
    // Issued by the server's own registry with five minutes to live, so when it is no longer valid
    // below, the logout ended it and not its age.
    const QString token = server.tokens().issueToken(u"maria.manager@9100"_s, std::chrono::minutes(5));
    logout(token);
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, u"/kv/rest/auth/logout/"_s);
    // The header is the bare token, with no scheme word in front of it.
    EXPECT_EQ(request->header("Authorization"), token.toUtf8());
    EXPECT_TRUE(request->body.isEmpty());
    for (const char *name : {"Version", "Application-Type", "Client-Pod", "Content-Type"})
        EXPECT_FALSE(request->hasHeader(name)) << name << ": no basic or session header joins the logout";
    EXPECT_NE(server.tokens().check(token).status, testserver::TokenRegistry::Status::Valid) << "the session is ended";

    // Points the requests at a port where no server is expected, so the connection fails. The
    // helper still requires the logout to end without an exception.
    network.sharedData = std::make_shared<LoopbackData>(QUrl(u"http://127.0.0.1:1"_s));
    logout(token); // an unreachable server still completes
}

TEST_F(SignOutRequests, TheCookieWipeEmptiesTheJarTheRequestsUse)
{
    get(u"/sso/start"_s);
    get(u"/sso/page"_s);
    // Shows first that the cookie does travel; without this its absence after the wipe would prove
    // nothing.
    ASSERT_EQ(server.lastRequest()->header("Cookie"), "idp-session=s3cr3t") << "the request layer keeps cookies";

    deleteAllCookies(network);
    get(u"/sso/page"_s);
    EXPECT_FALSE(server.lastRequest()->hasHeader("Cookie"));
    get(u"/sso/start"_s);
    get(u"/sso/page"_s);
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "idp-session=s3cr3t") << "the new jar works as the old one did";
}

TEST_F(SignOutRequests, TheTokenDoesNotFollowARedirectToAnotherOrigin)
{
    // A second server on the same host listens on another port, which makes it another origin.
    testserver::TestServer elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.addRoute(testserver::Method::Get, u"/collect"_s,
        [](const testserver::Request &) { return testserver::Response::empty(); });
    // Taken after listen(), as the address includes the port, and captured by value in the route
    // below.
    const QByteArray other = elsewhere.url(u"/collect"_s).toEncoded();
    // A 307 asks the client to repeat the same request at the new address, so following it could
    // carry the Authorization header along.
    server.addRoute(testserver::Method::Get, u"/kv/rest/auth/logout/"_s,
        [other](const testserver::Request &) { return testserver::Response(307).setHeader("Location", other); });
    logout(u"secret-token"_s);
    // Time for a followed redirect to arrive before the second server is checked.
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the access token reached another server";
}

} // namespace
} // namespace kv
