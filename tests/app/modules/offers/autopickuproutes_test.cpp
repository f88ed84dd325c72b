// The demo server's auto pick-up routes over real HTTP: the token, the module right of the session's user
// and store, the rule document's shape and the create window are checked; what the employee creates and
// deletes is kept.
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "support/testenv.h"

#include <QDate>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Drives the server only through HTTP requests, so each check sees what a client would see. SetUp
// registers the routes, starts listening and issues two tokens; the tests pass one of them, or
// none, to send, with bodies built by rule. googletest makes a new fixture for each test, so the
// server object and its tokens are not carried from one test to the next.
class DemoAutoRequestRoutes : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        // A fatal failure here keeps the test body from running without a listening server.
        ASSERT_TRUE(server.listen());
        employee = server.tokens().issueToken(u"eric.employee@9100"_s, std::chrono::hours(1));
        manager = server.tokens().issueToken(u"maria.manager@9100"_s, std::chrono::hours(1));
    }

    struct Answer {
        int status = 0;
        QByteArray body;
    };

    Answer send(const QByteArray &method, const QString &path, const QString &token, const QByteArray &body = {})
    {
        QNetworkRequest request(server.url(path));
        // An empty token leaves the header out altogether, which is how the 401 case is made.
        if (!token.isEmpty())
            request.setRawHeader("Authorization", token.toLatin1());
        request.setRawHeader("Content-Type", "text/xml");
        request.setRawHeader("Client-Pod", "pod-demo");
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        // The request is asynchronous: this local loop runs until finished, so callers can read
        // the answer as if from a plain call.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without an HTTP response the attribute is invalid and toInt gives 0, a status no test
        // expects. The body is read before the reply is handed over for deletion.
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return answer;
    }

    // The shift goes in unescaped, so a case can smuggle markup through it. swapFirstTwo keeps
    // both leading elements and changes only their order.
    static QByteArray rule(QDate date, const QByteArray &shift, bool swapFirstTwo = false)
    {
        const QByteArray id = "<tradeId>-1</tradeId>";
        const QByteArray pickup = "<pickup>true</pickup>";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><autoTradeBean> " + (swapFirstTwo ? pickup + id : id + pickup)
            + " <date>" + date.toString(u"MM/dd/yyyy"_s).toLatin1() + "</date> <shiftId>" + shift
            + "</shiftId> <usingTimeRestriction>false</usingTimeRestriction> <timeRestriction>(null)</timeRestriction>"
              " <allSchedules>true</allSchedules> <allJobs>true</allJobs> <allLocations>true</allLocations>"
              " <allEmployees>true</allEmployees> <bufferHours>2</bufferHours> </autoTradeBean>";
    }

    testserver::TestServer server;
    QNetworkAccessManager network;
    QString employee;
    QString manager;
    const QString base = u"/kv/rest/autorequests/"_s;
};

TEST_F(DemoAutoRequestRoutes, OnlyTheEmployeeWithTheModuleReadsAndWritesRules)
{
    EXPECT_EQ(send("GET", base, {}).status, 401);
    EXPECT_EQ(send("GET", base, manager).status, 403) << "her store profile has no auto pick-up";
    // The body is a well-formed rule, so the 403 comes from the missing right and not from the
    // document.
    EXPECT_EQ(send("POST", base, manager, rule(kv::test::testToday(), "3101")).status, 403);
    const Answer list = send("GET", base, employee);
    ASSERT_EQ(list.status, 200);
    EXPECT_TRUE(list.body.contains("<tradeId>7101</tradeId>"));
    EXPECT_TRUE(list.body.contains("<entry><key>3101</key><value>Opening</value></entry>"));
}

TEST_F(DemoAutoRequestRoutes, TheRuleDocumentAndItsDayAreChecked)
{
    const QDate today = kv::test::testToday();
    struct Case {
        const char *what;
        QByteArray body;
        int status;
        bool success;
    };
    // A malformed document gets 400; a readable one whose day or shift is refused gets 200 with
    // success false. The window counts today as its first day: today + 29 is the thirtieth and
    // last, today + 30 is out.
    const Case cases[] = {
        {"not a rule", "<autoTradeBean><tradeId>-1</tradeId></autoTradeBean>", 400, false},
        {"elements out of order", rule(today, "3101", true), 400, false},
        {"markup in the shift", rule(today, "3101</shiftId><x>"), 400, false},
        {"a day past the window", rule(today.addDays(30), "3101"), 200, false},
        {"a shift the store does not offer", rule(today, "9999"), 200, false},
        {"the window's last day", rule(today.addDays(29), "3103"), 200, true},
    };
    for (const Case &c : cases) {
        const Answer answer = send("POST", base, employee, c.body);
        EXPECT_EQ(answer.status, c.status) << c.what;
        if (answer.status == 200) {
            EXPECT_EQ(answer.body.contains("<success>true</success>"), c.success) << c.what;
        }
    }
    const Answer list = send("GET", base, employee);
    // The closing bracket in the pattern keeps autoTradeBean from being counted. Of the six posts
    // only the last adds a rule.
    EXPECT_EQ(list.body.count("<autoTrade>"), 2) << "the seeded rule and the one taken";
    // The list writes days without leading zeros, 3/7/2027 where the posted rule has 03/07/2027.
    const QByteArray lastDay = today.addDays(29).toString(u"M/d/yyyy"_s).toLatin1();
    EXPECT_TRUE(list.body.contains(QByteArray("<date>" + lastDay + "</date>")));
}

TEST_F(DemoAutoRequestRoutes, ADeletedRuleIsGoneForTheRun)
{
    EXPECT_TRUE(send("DELETE", base + u"7101/"_s, employee).body.contains("<success>true</success>"));
    // Deleting the same id again reports no success, and the list is then empty because 7101 was
    // its only rule.
    EXPECT_TRUE(send("DELETE", base + u"7101/"_s, employee).body.contains("<success>false</success>"));
    EXPECT_FALSE(send("GET", base, employee).body.contains("<autoTrade>"));
}

} // namespace
} // namespace kv
