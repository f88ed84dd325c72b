#include "shell/user/serverlogout.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/testserver.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

TEST(ServerLogout, WithoutATokenNothingIsSentAndItCompletesAtOnce)
{
    testserver::TestServer server;
    testserver::registerDemoRoutes(server);
    ASSERT_TRUE(server.listen());
    QNetworkAccessManager network;
    bool done = false;
    sendServerLogout(network, server.baseUrl().toString(), std::nullopt, [&] { done = true; });
    EXPECT_TRUE(done);
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(ServerLogout, SendsOnlyTheTokenAndCompletesWhateverTheAnswer)
{
    testserver::TestServer server;
    testserver::registerDemoRoutes(server);
    ASSERT_TRUE(server.listen());
    const QString token = server.tokens().issueToken(u"maria.manager@9100"_s, std::chrono::minutes(5));
    QNetworkAccessManager network;
    bool done = false;
    sendServerLogout(network, server.baseUrl().toString(), token, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, u"/kv/rest/auth/logout/"_s);
    EXPECT_EQ(request->header("Authorization"), token.toUtf8());
    EXPECT_NE(server.tokens().check(token).status, testserver::TokenRegistry::Status::Valid) << "the session is ended";

    bool failedDone = false;
    sendServerLogout(network, u"http://127.0.0.1:1"_s, token, [&] { failedDone = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return failedDone; }, 10000)) << "an unreachable server still completes";
}

TEST(ServerLogout, TheTokenDoesNotFollowARedirectToAnotherOrigin)
{
    testserver::TestServer server;
    testserver::TestServer elsewhere;
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.addRoute(testserver::Method::Get, u"/collect"_s,
        [](const testserver::Request &) { return testserver::Response::empty(); });
    const QByteArray other = elsewhere.url(u"/collect"_s).toEncoded();
    server.addRoute(testserver::Method::Get, u"/kv/rest/auth/logout/"_s,
        [other](const testserver::Request &) { return testserver::Response(307).setHeader("Location", other); });
    QNetworkAccessManager network;
    bool done = false;
    sendServerLogout(network, server.baseUrl().toString(), u"secret-token"_s, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the access token reached another server";
}

} // namespace
} // namespace kv
