// The server answering GETs side by side, as a real store's server does: a slow read holds back no other,
// the demo store answers as it does one request at a time, and reads from several clients beside the
// writes leave every answer whole and the store as the writes left it.
#include "demosignin.h"
#include "httpclient.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/serverthread.h"
#include "testserver/testserver.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace kv::testserver;
using kv::test::HttpClient;
using kv::test::HttpResult;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
namespace sidebyside {

// Signs the users in and goes out again as clientId in the posted shifts, so both name the same
// market.
constexpr qint64 market = 9100;
// Owner of the shifts the write test posts. The query strings spell the same id out as
// employeeId=502, so a change here has to be made there too.
constexpr qint64 eric = 502;

QByteArray signIn(HttpClient &client, const TestServer &server, const QString &user)
{
    return kv::test::demoSignIn(client, server, user, market);
}

// The content type follows from the path alone, so a GET under /message/ is sent as text/xml
// although it has no body. The token becomes the Authorization value exactly as given, which lets
// a test pass a made-up one.
HttpResult call(HttpClient &client, const TestServer &server, const QByteArray &token, const QByteArray &method,
    const QString &pathAndQuery, const QByteArray &body = {})
{
    // The message routes take XML, the rest JSON.
    const QByteArray type = pathAndQuery.contains(u"/message/"_s) ? "text/xml" : "application/json";
    return client.fetch(method, server.url(pathAndQuery),
        {{"Authorization", token}, {"Client-Pod", "pod-demo"}, {"Content-Type", type}}, body);
}

// The end is first plus count: a first day on the 5th with count 1 gives start on the 5th and end
// on the 6th. The result opens the query with "?", so further parameters are appended with "&".
QString days(const QDate &first, int count)
{
    return u"?start=%1&end=%2"_s.arg(first.toString(Qt::ISODate), first.addDays(count).toString(Qt::ISODate));
}

/** Runs this thread's event loop, so its client sends, until the server has recorded `count` requests. */
bool arrived(const TestServer &server, qsizetype count)
{
    // At most 2000 turns of 5 ms, about ten seconds. That stays below the 30 seconds a held
    // handler waits, so a request that never arrives is reported before the hold runs out.
    for (int turn = 0; turn < 2000 && server.requestCount() < count; ++turn)
        kv::test::spinEventLoop(5ms);
    return server.requestCount() >= count;
}

TEST(ConcurrentReads, AHeldReadHoldsBackNoOtherRead)
{
    // The first read's handler holds its worker until the test lets it go; the server's thread is free.
    auto release = std::make_shared<QSemaphore>();
    ServerThread thread;
    // The route holds its own share of the semaphore, so it stays valid for a waiting handler even
    // when an assertion leaves the test early. The 30-second limit frees the worker in any case,
    // and the answer then reads "never released", which fails the body check at the end.
    ASSERT_TRUE(thread.start([release](TestServer &server) {
        server.setConcurrentReads(true);
        server.addRoute(Method::Get, u"/held"_s, [release](const Request &) {
            const bool released = release->tryAcquire(1, 30000);
            return Response::text(released ? u"held"_s : u"never released"_s);
        });
        server.addRoute(Method::Get, u"/quick"_s, [](const Request &) { return Response::text(u"quick"_s); });
    })) << qPrintable(thread.errorString());
    TestServer *server = thread.server();

    HttpClient client;
    QNetworkReply *held = client.start("GET", server->url(u"/held"_s));
    // The held request must be in the server before the second one is sent; otherwise the quick
    // read could be answered first and prove nothing.
    ASSERT_TRUE(arrived(*server, 1));
    const HttpResult quick = client.fetch("GET", server->url(u"/quick"_s));
    EXPECT_TRUE(quick.finished) << "the second read waited for the held one";
    EXPECT_EQ(quick.body, "quick");
    // Shows the quick answer came during the hold, not after the hold had timed out.
    EXPECT_FALSE(held->isFinished());

    // One permit for the one tryAcquire waiting in the handler.
    release->release();
    const HttpResult first = HttpClient::finish(held);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "held");
}

TEST(ConcurrentReads, WritesStayOnTheServersThreadInOrder)
{
    // A write held the same way holds back the next request: writes are not run side by side.
    auto release = std::make_shared<QSemaphore>();
    ServerThread thread;
    ASSERT_TRUE(thread.start([release](TestServer &server) {
        server.setConcurrentReads(true);
        // The answer is "held" whether the permit came or the wait ran out, so the body alone does
        // not show the blocking; the request count taken during the hold does.
        server.addRoute(Method::Post, u"/held"_s, [release](const Request &) {
            release->tryAcquire(1, 30000);
            return Response::text(u"held"_s);
        });
        // Each read says where it ran.
        const auto where = [&server](const Request &) {
            // The server object's thread is the one it lives on, so comparing it with the current
            // thread tells a handler run there from one handed to a worker.
            return Response::text(QThread::currentThread() == server.thread() ? u"server"_s : u"worker"_s);
        };
        server.addRoute(Method::Get, u"/quick"_s, where);
        // Exempts this path from running side by side: it answers "server" below although it is a
        // GET, while /quick, with the same handler, answers "worker".
        server.keepOnServerThread(u"/kept"_s);
        server.addRoute(Method::Get, u"/kept"_s, where);
    })) << qPrintable(thread.errorString());
    TestServer *server = thread.server();

    HttpClient client;
    QNetworkReply *held = client.start("POST", server->url(u"/held"_s));
    ASSERT_TRUE(arrived(*server, 1));
    QNetworkReply *kept = client.start("GET", server->url(u"/kept"_s));
    QNetworkReply *quick = client.start("GET", server->url(u"/quick"_s));
    // Nothing is recorded behind the held write until it is let go.
    kv::test::spinEventLoop(200ms);
    // The count is still the write's own 1: both GETs were started and given 200 ms of event loop
    // to get through.
    EXPECT_EQ(server->requestCount(), 1);
    release->release();
    EXPECT_EQ(HttpClient::finish(held).body, "held");
    EXPECT_EQ(HttpClient::finish(kept).body, "server");
    EXPECT_EQ(HttpClient::finish(quick).body, "worker");
}

/** A demo store server of its own, with reads side by side or one at a time. */
struct DemoServer {
    // The server listens on the thread that builds it, so the test's event loop serves the
    // requests as well as sending them. The check is an EXPECT because a fatal assertion cannot be
    // used in a constructor.
    explicit DemoServer(bool concurrent)
    {
        server.setConcurrentReads(concurrent);
        registerDefaultRoutes(server);
        registerDemoRoutes(server);
        EXPECT_TRUE(server.listen()) << qPrintable(server.errorString());
    }
    TestServer server;
};

TEST(ConcurrentReads, TheDemoStoreAnswersAsItDoesOneRequestAtATime)
{
    DemoServer serial(false);
    DemoServer concurrent(true);
    HttpClient client;
    // Each server gets sign-ins of its own, and its tokens are used with that server alone.
    const QByteArray serialManager = signIn(client, serial.server, u"maria.manager"_s);
    const QByteArray serialEmployee = signIn(client, serial.server, u"eric.employee"_s);
    const QByteArray concurrentManager = signIn(client, concurrent.server, u"maria.manager"_s);
    const QByteArray concurrentEmployee = signIn(client, concurrent.server, u"eric.employee"_s);
    const QDate monday = demoWeekStartOf(demoShiftDay(0));

    struct Case {
        bool manager;
        QString path;
    };
    const std::vector<Case> cases{
        {true, u"/kv/rest/shifts/posted"_s + days(monday, 28)},
        {false, u"/kv/rest/shifts/posted"_s + days(monday, 28) + u"&employeeId=502"_s},
        {false, u"/kv/rest/shifts/posted/other-stores"_s + days(monday, 28) + u"&employeeId=502"_s},
        {true, u"/kv/rest/shifts/week-hours-report?dateInWeek="_s + monday.toString(Qt::ISODate)},
        {true, u"/kv/rest/shifts/shift-notes?dateInWeek="_s + monday.toString(Qt::ISODate)},
        {false, u"/kv/rest/offers"_s},
        {false, u"/kv/rest/trades/sources"_s},
        {true, u"/kv/rest/timeoff/types/501"_s},
        {true, u"/kv/rest/timeoff/balance/501"_s},
        {false, u"/kv/rest/message/getmessages/0/0//20"_s},
        {false, u"/kv/rest/message/getmessages/1/0/cover/20"_s},
        // Refused as before: no rights are loosened off the server's thread.
        {false, u"/kv/rest/shifts/week-hours-report?dateInWeek="_s + monday.toString(Qt::ISODate)},
    };
    // Each path goes to the serial server first and then to the concurrent one, with the same
    // user's token, and status, content type and body must match exactly.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const HttpResult one = call(client, serial.server, c.manager ? serialManager : serialEmployee, "GET", c.path);
        const HttpResult side
            = call(client, concurrent.server, c.manager ? concurrentManager : concurrentEmployee, "GET", c.path);
        EXPECT_TRUE(side.finished);
        EXPECT_EQ(side.status, one.status);
        EXPECT_EQ(side.contentType, one.contentType);
        EXPECT_EQ(side.body.toStdString(), one.body.toStdString());
        // Two empty bodies would compare equal, so the serial answer must also hold something.
        EXPECT_FALSE(one.body.isEmpty());
    }
    // A GET with an unknown token must still be refused when reads run side by side.
    EXPECT_EQ(call(client, concurrent.server, "not-a-token", "GET", cases.front().path).status, 401);
}

TEST(ConcurrentReads, ReadsFromSeveralClientsBesideWritesAreWholeAndTheWritesAllLand)
{
    ServerThread thread;
    ASSERT_TRUE(thread.start([](TestServer &server) {
        server.setConcurrentReads(true);
        registerDefaultRoutes(server);
        registerDemoRoutes(server);
    })) << qPrintable(thread.errorString());
    TestServer *server = thread.server();
    HttpClient writer;
    const QByteArray manager = signIn(writer, *server, u"maria.manager"_s);
    const QByteArray employee = signIn(writer, *server, u"eric.employee"_s);
    // Eric works no Tuesday: the new shifts are the only ones of his there.
    const QDate tuesday = demoShiftDay(8);
    // The 28 days read from this Monday take in the Tuesday being written to, so the readers list
    // shifts while they are added.
    const QDate monday = demoWeekStartOf(tuesday);

    std::atomic_bool writing{true};
    std::atomic_int broken{0};
    std::atomic_int answered{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        // r is copied because the loop goes on changing it; the rest is shared by reference and
        // has to outlive the threads, which the join below sees to.
        readers.emplace_back([&, r] {
            // Made inside the thread, since Qt's network objects belong to the thread that creates
            // them.
            HttpClient client;
            const QList<QString> paths{u"/kv/rest/shifts/posted"_s + days(monday, 28),
                u"/kv/rest/shifts/posted"_s + days(tuesday, 1) + u"&employeeId=502"_s,
                u"/kv/rest/shifts/week-hours-report?dateInWeek="_s + monday.toString(Qt::ISODate),
                u"/kv/rest/message/getmessages/0/0//20"_s};
            // Reads go on while the writes last, and for at least 8 rounds, so each reader takes
            // each of the four paths twice even if the writes finish early. Readers start one path
            // apart: reader 3 begins with the messages, then wraps round to the first path.
            for (int i = 0; writing.load() || i < 8; ++i) {
                const QString &path = paths.at((i + r) % paths.size());
                const bool xml = path.contains(u"/message/"_s);
                const HttpResult result = call(client, *server, xml ? employee : manager, "GET", path);
                // A cut-off answer fails here: XML must have both its opening and the closing
                // envelope tag, and JSON that does not parse gives a null document, which is no
                // array.
                const bool whole = xml ? result.body.startsWith("<?xml") && result.body.contains("</envelope>")
                                       : QJsonDocument::fromJson(result.body).isArray();
                if (!result.finished || result.status != 200 || !whole) {
                    ++broken;
                    ADD_FAILURE() << path.toStdString() << ": " << result.status << " "
                                  << result.body.left(200).constData();
                }
                ++answered;
            }
        });
    }

    QList<qint64> created;
    for (int i = 0; i < 12; ++i) {
        // Start times run from 08:00 for i = 0 to 19:00 for i = 11, an hour apart, so the twelve
        // shifts differ in their start. The id goes out as 0, and the one in the answer is kept
        // for the final comparison.
        const QJsonObject shift{{u"id"_s, 0}, {u"operationId"_s, 1}, {u"ownerId"_s, eric},
            {u"startDate"_s, tuesday.toString(Qt::ISODate)},
            {u"startTime"_s, u"%1:00"_s.arg(8 + i, 2, 10, QChar(u'0'))}, {u"duration"_s, 30}, {u"jobId"_s, 12},
            {u"roleId"_s, 3}, {u"locationId"_s, 11}, {u"dayPartId"_s, 2}, {u"house"_s, false}, {u"regHours"_s, 0.5},
            {u"clientId"_s, market}};
        const HttpResult made = call(writer, *server, manager, "POST", u"/kv/rest/shifts"_s,
            QJsonDocument(shift).toJson(QJsonDocument::Compact));
        ASSERT_EQ(made.status, 200) << made.body.constData();
        created.append(QJsonDocument::fromJson(made.body)[u"id"_s].toInteger());
    }
    // Cleared before the joins, because the readers loop for as long as it is set.
    writing = false;
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(broken.load(), 0) << "of " << answered.load() << " answers";

    const HttpResult after
        = call(writer, *server, employee, "GET", u"/kv/rest/shifts/posted"_s + days(tuesday, 1) + u"&employeeId=502"_s);
    ASSERT_EQ(after.status, 200);
    QList<qint64> listed;
    for (const QJsonValue &shift : QJsonDocument::fromJson(after.body).array())
        listed.append(shift[u"id"_s].toInteger());
    // Sorted so that the order of the listing does not matter. Comparing whole lists then catches
    // a lost shift, a doubled one and one nobody posted.
    std::ranges::sort(created);
    std::ranges::sort(listed);
    EXPECT_EQ(listed, created);
}

} // namespace sidebyside
} // namespace
