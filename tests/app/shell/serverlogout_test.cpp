#include "shell/user/serverlogout.h"

#include "kvkit/mobilecore/session/awaittask.h"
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
    auto logout = sendServerLogout(&network, server.baseUrl().toString(), std::nullopt);
    EXPECT_TRUE(logout.isReady());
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
    test::await(sendServerLogout(&network, server.baseUrl().toString(), token));
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, u"/kv/rest/auth/logout/"_s);
    EXPECT_EQ(request->header("Authorization"), token.toUtf8());
    EXPECT_NE(server.tokens().check(token).status, testserver::TokenRegistry::Status::Valid) << "the session is ended";

    // An unreachable server still lets it finish, without an error.
    EXPECT_NO_THROW(test::await(sendServerLogout(&network, u"http://127.0.0.1:1"_s, token)));
}

} // namespace
} // namespace kv
