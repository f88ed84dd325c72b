// The demo server's contact writes over real HTTP: a create, a save and a delete take the session's right to
// edit contacts, whatever the app shows; the cards of a refused write stay as they were. The demo people's
// photos go to a known client pod only.
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Drives a local test server through HTTP requests sent by a Qt client. SetUp registers the
// routes, starts the server and issues one session token for each of two users, so no test has to
// log in. Each test then passes a token, a pod or neither to send(), which waits for the reply and
// returns its status and body. The tests read the contact list through the same route as a client,
// so they judge a write by what the server hands out afterwards.
class DemoContactRoutes : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        // A fatal failure here makes the test framework skip the test body, so no request goes to
        // a server that is not listening.
        ASSERT_TRUE(server.listen());
        employee = server.tokens().issueToken(u"eric.employee@9100"_s, std::chrono::hours(1));
        manager = server.tokens().issueToken(u"maria.manager@9100"_s, std::chrono::hours(1));
    }

    struct Answer {
        int status = 0;
        QByteArray body;
    };

    // An empty token or pod leaves its header out altogether, which is how the tests ask without a
    // session or without a pod.
    Answer send(const QByteArray &method, const QString &path, const QString &token, const QByteArray &body = {},
        const QByteArray &pod = {})
    {
        QNetworkRequest request(server.url(path));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", token.toLatin1());
        if (!pod.isEmpty())
            request.setRawHeader("Client-Pod", pod);
        request.setRawHeader("Content-Type", "application/json");
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Turns the asynchronous request into a blocking call. The status stays 0 when no HTTP
        // answer came, so it matches none of the expected codes.
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return answer;
    }

    testserver::TestServer server;
    QNetworkAccessManager network;
    QString employee;
    QString manager;
    const QString base = u"/kv/rest/qtl/contact"_s;
};

TEST_F(DemoContactRoutes, PhotosGoToAKnownClientPodOnly)
{
    const QString photo = u"/kv/rest/demo/staff/501.png"_s;
    const Answer shown = send("GET", photo, {}, {}, "pod-demo");
    EXPECT_EQ(shown.status, 200);
    EXPECT_TRUE(shown.body.startsWith("\x89PNG"));
    EXPECT_EQ(send("GET", photo, {}, {}).status, 400) << "no pod";
    EXPECT_EQ(send("GET", photo, employee, {}).status, 400) << "a token is no pod";
    EXPECT_EQ(send("GET", photo, {}, {}, "pod-7").status, 400) << "not a demo pod";
    EXPECT_EQ(send("GET", u"/kv/rest/demo/staff/502.png"_s, {}, {}, "pod-demo").status, 404) << "he has none";
    // %2F is an encoded slash: decoded, the name would be ../accounts.json, which must find
    // nothing.
    EXPECT_EQ(send("GET", u"/kv/rest/demo/staff/..%2Faccounts.json"_s, {}, {}, "pod-demo").status, 404);
}

TEST_F(DemoContactRoutes, OnlyAUserWithTheRightCreatesSavesAndDeletes)
{
    const QByteArray card = R"({"company":"Bay Bakery"})";
    const QByteArray before = send("GET", base, employee).body;
    // Without this, two identical error bodies would satisfy the before and after comparison
    // below.
    ASSERT_TRUE(before.contains("8501"));

    // The refused writes come first, while the list still equals the snapshot; the manager's
    // writes change it.
    EXPECT_EQ(send("POST", base, employee, card).status, 403) << "the employee's profile lacks the right";
    EXPECT_EQ(send("PUT", base + u"/8501"_s, employee, card).status, 403);
    EXPECT_EQ(send("DELETE", base + u"/8502"_s, employee).status, 403);
    EXPECT_EQ(send("GET", base, employee).body, before) << "a refused write changes nothing";

    EXPECT_EQ(send("POST", base, manager, card).status, 200);
    EXPECT_EQ(send("PUT", base + u"/8501"_s, manager, card).status, 200);
    EXPECT_EQ(send("DELETE", base + u"/8502"_s, manager).status, 200);
    const QByteArray after = send("GET", base, manager).body;
    EXPECT_TRUE(after.contains("Bay Bakery"));
    // The key is part of the search, so the same digits in another field do not count.
    EXPECT_FALSE(after.contains("\"id\":8502"));
}

} // namespace
} // namespace kv
