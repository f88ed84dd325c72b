// What the network logger may print: requests and answers, never a credential.

#include "networktestsupport.h"

#include "mobilecore/network/kvtargethelper.h"
#include "mobilecore/network/networkloggerplugin.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/authtarget.h"
#include "testserver/testserver.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace kv;
using testserver::Method;
namespace ts = kv::testserver;

namespace {

// Decodes the literal as UTF-8, like the text the logger writes.
QString logText(const char *text)
{
    return QString::fromUtf8(text);
}

// Collects what the logger prints in "lines", so a test can search it after real requests.
class NetworkLoggerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
        // The answer carries two tokens beside harmless data, so the log check covers the response
        // body and not just the request.
        server.addRoute(Method::Post, logText("/kv/rest/auth/v1"), [](const ts::Request &) {
            return ts::Response::json(QJsonObject{{logText("token"), logText("jwt-abc.def")},
                {logText("refresh_token"), logText("rt-secret")}, {logText("username"), logText("jane")}});
        });
        // The token comes as plain text, without a key that would mark it as secret.
        server.addRoute(Method::Post, logText("/kv/rest/auth/v1/refresh"),
            [](const ts::Request &) { return ts::Response::text(logText("tok-9")); });
        // User and password are part of the path, so here the URL itself is the credential.
        server.addRoute(Method::Get, logText("kv/rest/auth/token/asc/{u}/{p}"),
            [](const ts::Request &) { return ts::Response::error(404, logText("NOPE"), logText("unknown")); });
    }

    Provider<AuthTarget> loggingProvider()
    {
        Provider<AuthTarget>::Options options;
        options.session = &manager;
        options.sharedData = shared;
        // The callback writes to the fixture through "this", so a provider made here mustn't
        // outlive the test.
        options.plugins.push_back(std::make_shared<NetworkLoggerPlugin>(
            NetworkLoggerPlugin::Options{true, [this](const QString &line) { lines.append(line); }}));
        return Provider<AuthTarget>(std::move(options));
    }

    void expectNoneOf(std::initializer_list<const char *> secrets) const
    {
        // Joined into one text, so that a single search covers every line and a failure can show
        // the whole log.
        const QString all = lines.join(u'\n');
        for (const char *secret : secrets)
            EXPECT_FALSE(all.contains(logText(secret))) << secret << " printed in:\n" << all.toStdString();
    }

    ts::TestServer server;
    std::shared_ptr<const test::FixedSharedData> shared;
    QNetworkAccessManager manager;
    QStringList lines;
};

TEST_F(NetworkLoggerTest, CredentialLoginAndItsTokensStayOutOfTheLog)
{
    const auto p = loggingProvider();
    test::await(p.asyncRequest(AuthTarget::auth(logText("pod-7"), logText("jane"), logText("hunter2"), StoreId(5))));
    expectNoneOf({"hunter2", "aHVudGVyMg==", "KVBasic", "jwt-abc.def", "rt-secret"});
    const QString all = lines.join(u'\n');
    // These checks keep the test honest: a logger that printed nothing would pass expectNoneOf.
    // The port is left out because the test doesn't know it beforehand.
    EXPECT_TRUE(all.contains(logText("Request: POST http://127.0.0.1"))) << all.toStdString();
    EXPECT_TRUE(all.contains(logText("Response: 200"))) << all.toStdString();
    EXPECT_TRUE(all.contains(logText("Client-Pod: pod-7"))) << all.toStdString();
}

TEST_F(NetworkLoggerTest, RefreshTokenFormAndCredentialPathsAreRedacted)
{
    const auto p = loggingProvider();
    // Sends the token in a form body, where redaction has to work on key and value pairs instead
    // of JSON.
    test::await(
        p.asyncRequest(AuthTarget::jwtRefresh(logText("refresh-secret"), std::nullopt, std::nullopt, std::nullopt)));
    (void)kv::test::thrownBy<std::exception>(
        p.asyncRequest(AuthTarget::ascToken(logText("jane.doe"), logText("hunter2"))));
    expectNoneOf({"refresh-secret", "hunter2", "jane.doe", "tok-9"});
    // The replacement is form-encoded like any value, so "<redacted>" appears with "%3C" and "%3E"
    // for its angle brackets.
    EXPECT_TRUE(lines.join(u'\n').contains(logText("refresh_token=%3Credacted%3E")));
}

TEST(NetworkLoggerRedaction, BodiesAndUrls)
{
    // The answer to the security question sits in an object inside an array, so checking the
    // top-level keys alone would let "Rex" through.
    const QByteArray setup = R"({"username":"new","password":"p1","currentPassword":"p0",)"
                             R"("securityQuestions":[{"securityQuestionId":1,"securityQuestionAnswer":"Rex"}]})";
    const QString body = NetworkLoggerPlugin::printableBody(setup);
    for (const char *secret : {"p1", "p0", "Rex"})
        EXPECT_FALSE(body.contains(logText(secret))) << body.toStdString();
    EXPECT_TRUE(body.contains(logText("\"username\":\"new\""))) << body.toStdString();

    // A body that isn't a JSON object is described by its size alone: 5 + 6 + 6 characters make
    // 17. The bare JSON string further down has no key to judge it by either, so its 10 characters
    // and 2 quotes print as 12 bytes.
    EXPECT_EQ(NetworkLoggerPlugin::printableBody("<xml>secret</xml>"), logText("<17 bytes>"));
    EXPECT_EQ(NetworkLoggerPlugin::printableBody(""), logText("<empty>"));
    EXPECT_EQ(NetworkLoggerPlugin::printableBody("\"bare-token\""), logText("<12 bytes>"));

    // Holds a secret in two places, the user info and the query, beside a harmless "day" that has
    // to stay readable.
    const QUrl url(logText("https://user:pw@h.example/kv/x?access_token=abc&day=1"));
    const QString printed = NetworkLoggerPlugin::printableUrl(url, false);
    EXPECT_FALSE(printed.contains(logText("abc")));
    EXPECT_FALSE(printed.contains(logText("pw")));
    EXPECT_TRUE(printed.contains(logText("day=1")));
    // With true as the second argument the whole path is replaced and only the address of the
    // server remains.
    EXPECT_EQ(NetworkLoggerPlugin::printableUrl(QUrl(logText("https://h.example/kv/asc/jane/pw")), true),
        logText("https://h.example/%3Credacted%3E"));
}

// A Qt message handler is a plain function pointer and can't capture anything, so its lines go to
// a global list.
QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

TEST(KVTargetHelperDefaults, OneVerboseLoggerAndAnActivityCallback)
{
    KVTargetHelper helper;
    // Fatal, because front() is called on the list below.
    ASSERT_EQ(helper.plugins().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NetworkLoggerPlugin>(helper.plugins().front()));
    ASSERT_TRUE(helper.activityIndicatorClosure());

    // The default callback writes one console line per change; the logger writes headers too.
    capturedLog.clear();
    // Switches on the categories whose names begin with "kv.network", so the lines arrive whatever
    // the default level is.
    QLoggingCategory::setFilterRules(logText("kv.network*=true"));
    // Nothing between here and the restoring call below may be a fatal assertion: it would return
    // early and leave the capturing handler installed for later tests.
    const QtMessageHandler previous = qInstallMessageHandler(&captureLog);
    helper.activityIndicatorClosure()(NetworkActivityChange::began);
    helper.activityIndicatorClosure()(NetworkActivityChange::ended);
    helper.plugins().front()->willSend(
        UrlRequest{QUrl(logText("https://h.example/kv/rest/client/info")), HttpMethod::get,
            HttpHeaders{{logText("Application-Type"), logText("11")}}, {}},
        TargetInfo{});
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Two activity lines and at least one from the logger. How many lines the logger uses for a
    // request is left open.
    ASSERT_GE(capturedLog.size(), 3) << capturedLog.join(u'\n').toStdString();
    EXPECT_EQ(capturedLog.mid(0, 2), (QStringList{logText("began"), logText("ended")}));
    EXPECT_TRUE(capturedLog.join(u'\n').contains(logText("Application-Type: 11")))
        << capturedLog.join(u'\n').toStdString();

    std::vector<NetworkActivityChange> seen;
    // Replaces the default callback and doesn't add to it.
    helper.setActivityIndicatorClosure([&](NetworkActivityChange change) { seen.push_back(change); });
    helper.activityIndicatorClosure()(NetworkActivityChange::ended);
    EXPECT_EQ(seen, std::vector<NetworkActivityChange>{NetworkActivityChange::ended});
    // An explicitly empty list is respected; the default logger isn't put back in.
    EXPECT_TRUE(KVTargetHelper(std::vector<std::shared_ptr<RequestPlugin>>{}).plugins().empty());
}

} // namespace
