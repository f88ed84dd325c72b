// What the network logger may print: requests and answers, never a credential.

#include "networktestsupport.h"

#include "mobilecore/network/kvtargethelper.h"
#include "mobilecore/network/networkloggerplugin.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/authtarget.h"
#include "testserver/testserver.h"

#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace kv;
using testserver::Method;
namespace ts = kv::testserver;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class NetworkLoggerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
        server.addRoute(Method::Post, s("/kv/rest/auth/v1"), [](const ts::Request &) {
            return ts::Response::json(QJsonObject{
                {s("token"), s("jwt-abc.def")}, {s("refresh_token"), s("rt-secret")}, {s("username"), s("jane")}});
        });
        server.addRoute(Method::Post, s("/kv/rest/auth/v1/refresh"),
            [](const ts::Request &) { return ts::Response::text(s("tok-9")); });
        server.addRoute(Method::Get, s("kv/rest/auth/token/asc/{u}/{p}"),
            [](const ts::Request &) { return ts::Response::error(404, s("NOPE"), s("unknown")); });
    }

    Provider<AuthTarget> loggingProvider()
    {
        Provider<AuthTarget>::Options options;
        options.session = &manager;
        options.sharedData = shared;
        options.plugins.push_back(std::make_shared<NetworkLoggerPlugin>(
            NetworkLoggerPlugin::Options{true, [this](const QString &line) { lines.append(line); }}));
        return Provider<AuthTarget>(std::move(options));
    }

    void expectNoneOf(std::initializer_list<const char *> secrets) const
    {
        const QString all = lines.join(u'\n');
        for (const char *secret : secrets)
            EXPECT_FALSE(all.contains(s(secret))) << secret << " printed in:\n" << all.toStdString();
    }

    ts::TestServer server;
    std::shared_ptr<const test::FixedSharedData> shared;
    QNetworkAccessManager manager;
    QStringList lines;
};

TEST_F(NetworkLoggerTest, CredentialLoginAndItsTokensStayOutOfTheLog)
{
    const auto p = loggingProvider();
    test::await(p.asyncRequest(AuthTarget::auth(s("pod-7"), s("jane"), s("hunter2"), 5)));
    expectNoneOf({"hunter2", "aHVudGVyMg==", "KVBasic", "jwt-abc.def", "rt-secret"});
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(all.contains(s("Request: POST http://127.0.0.1"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("Response: 200"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("Client-Pod: pod-7"))) << all.toStdString();
}

TEST_F(NetworkLoggerTest, RefreshTokenFormAndCredentialPathsAreRedacted)
{
    const auto p = loggingProvider();
    test::await(p.asyncRequest(AuthTarget::jwtRefresh(s("refresh-secret"), std::nullopt, std::nullopt, std::nullopt)));
    (void)kv::test::thrownBy<std::exception>(p.asyncRequest(AuthTarget::ascToken(s("jane.doe"), s("hunter2"))));
    expectNoneOf({"refresh-secret", "hunter2", "jane.doe", "tok-9"});
    EXPECT_TRUE(lines.join(u'\n').contains(s("refresh_token=%3Credacted%3E")));
}

TEST(NetworkLoggerRedaction, BodiesAndUrls)
{
    const QByteArray setup = R"({"username":"new","password":"p1","currentPassword":"p0",)"
                             R"("securityQuestions":[{"securityQuestionId":1,"securityQuestionAnswer":"Rex"}]})";
    const QString body = NetworkLoggerPlugin::printableBody(setup);
    for (const char *secret : {"p1", "p0", "Rex"})
        EXPECT_FALSE(body.contains(s(secret))) << body.toStdString();
    EXPECT_TRUE(body.contains(s("\"username\":\"new\""))) << body.toStdString();

    EXPECT_EQ(NetworkLoggerPlugin::printableBody("<xml>secret</xml>"), s("<17 bytes>"));
    EXPECT_EQ(NetworkLoggerPlugin::printableBody(""), s("<empty>"));
    EXPECT_EQ(NetworkLoggerPlugin::printableBody("\"bare-token\""), s("<12 bytes>"));

    const QUrl url(s("https://user:pw@h.example/kv/x?access_token=abc&day=1"));
    const QString printed = NetworkLoggerPlugin::printableUrl(url, false);
    EXPECT_FALSE(printed.contains(s("abc")));
    EXPECT_FALSE(printed.contains(s("pw")));
    EXPECT_TRUE(printed.contains(s("day=1")));
    EXPECT_EQ(NetworkLoggerPlugin::printableUrl(QUrl(s("https://h.example/kv/asc/jane/pw")), true),
        s("https://h.example/%3Credacted%3E"));
}

TEST(KVTargetHelperDefaults, OneVerboseLoggerAndAnActivityCallback)
{
    KVTargetHelper helper;
    ASSERT_EQ(helper.plugins().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NetworkLoggerPlugin>(helper.plugins().front()));
    ASSERT_TRUE(helper.activityIndicatorClosure());
    helper.activityIndicatorClosure()(NetworkActivityChange::began);
    std::vector<NetworkActivityChange> seen;
    helper.setActivityIndicatorClosure([&](NetworkActivityChange change) { seen.push_back(change); });
    helper.activityIndicatorClosure()(NetworkActivityChange::ended);
    EXPECT_EQ(seen, std::vector<NetworkActivityChange>{NetworkActivityChange::ended});
    EXPECT_TRUE(KVTargetHelper(std::vector<std::shared_ptr<RequestPlugin>>{}).plugins().empty());
}

} // namespace
