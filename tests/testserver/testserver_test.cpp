#include "httpclient.h"

#include "testserver/fixtures.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "testserver/tokenregistry.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <thread>

using namespace kv::testserver;
using kv::test::HttpClient;
using kv::test::HttpResult;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class TestServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerDefaultRoutes(server);
        ASSERT_TRUE(server.listen()) << qPrintable(server.errorString());
    }

    static QJsonObject jsonObject(const QByteArray &body)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << body.constData();
        return document.object();
    }

    TestServer server;
    HttpClient client;
};

TEST_F(TestServerTest, ListensOnLoopbackAndServesTheHealthFixture)
{
    EXPECT_NE(server.port(), 0);
    EXPECT_EQ(server.baseUrl().toString(), u"http://127.0.0.1:"_s + QString::number(server.port()));

    const HttpResult result = client.fetch("GET", server.url(u"/health"_s));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "application/json");
    EXPECT_EQ(result.body, fixture(u"basic/health.json"_s).value());
    EXPECT_EQ(jsonObject(result.body).value(u"status"_s).toString(), u"ok"_s);
}

TEST_F(TestServerTest, RecordsMethodPathQueryHeadersAndBody)
{
    server.addRoute(Method::Post, u"/kv/rest/shifts/{shiftId}/release"_s, [](const Request &request) {
        return Response::json(QJsonObject{{u"shiftId"_s, request.param(u"shiftId"_s)}}, 201);
    });

    const QByteArray body = R"({"reason":"sick"})";
    const HttpResult result
        = client.fetch("POST", server.url(u"/kv/rest/shifts/12/release?b=2&a=x%2By&a=%C3%BC+z&flag"_s),
            {{"Content-Type", "application/json"}, {"Client-Pod", "pod-7"}, {"X-Twice", "one"}}, body);
    ASSERT_EQ(result.status, 201);
    EXPECT_EQ(jsonObject(result.body).value(u"shiftId"_s).toString(), u"12"_s);

    ASSERT_EQ(server.requestCount(), 1);
    const std::optional<Request> recorded = server.lastRequest();
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->method, "POST");
    EXPECT_EQ(recorded->path, u"/kv/rest/shifts/12/release"_s);
    EXPECT_EQ(recorded->segments, (QStringList{u"kv"_s, u"rest"_s, u"shifts"_s, u"12"_s, u"release"_s}));
    EXPECT_EQ(recorded->params.value(u"shiftId"_s), u"12"_s);
    EXPECT_EQ(recorded->encodedQuery, "b=2&a=x%2By&a=%C3%BC+z&flag");
    const QList<QueryItem> expectedQuery{
        {u"b"_s, u"2"_s}, {u"a"_s, u"x+y"_s}, {u"a"_s, u"\u00fc+z"_s}, {u"flag"_s, QString()}};
    EXPECT_EQ(recorded->query, expectedQuery);
    EXPECT_EQ(recorded->queryValue(u"a"_s), u"x+y"_s);
    EXPECT_EQ(recorded->queryValues(u"a"_s).size(), 2);
    EXPECT_FALSE(recorded->queryValue(u"missing"_s).has_value());
    EXPECT_EQ(recorded->header("client-pod"), "pod-7");
    EXPECT_EQ(recorded->header("CONTENT-TYPE"), "application/json");
    EXPECT_FALSE(recorded->hasHeader("Authorization"));
    EXPECT_EQ(recorded->body, body);

    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(server.lastRequest().has_value());
}

TEST_F(TestServerTest, ReadsFormBodies)
{
    server.addRoute(Method::Post, u"/form"_s, [](const Request &) { return Response::empty(); });
    const HttpResult result = client.fetch("POST", server.url(u"/form"_s),
        {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}}, "user=ann+lee&pin=%2B1&note=");
    ASSERT_EQ(result.status, 204);
    const QList<QueryItem> expected{{u"user"_s, u"ann lee"_s}, {u"pin"_s, u"+1"_s}, {u"note"_s, QString()}};
    EXPECT_EQ(server.lastRequest()->formItems(), expected);
}

TEST_F(TestServerTest, UnknownRoutesAnswer404WithAnErrorBody)
{
    server.addRoute(Method::Get, u"/kv/rest/offers"_s, [](const Request &) { return Response::json(QJsonArray{}); });

    for (const auto &[method, path] : {std::pair{"GET", u"/kv/rest/nothing"_s},
             std::pair{"DELETE", u"/kv/rest/offers"_s}, std::pair{"GET", u"/kv/rest/offers/"_s}}) {
        const HttpResult result = client.fetch(method, server.url(path));
        EXPECT_EQ(result.status, 404) << method << ' ' << qPrintable(path);
        EXPECT_EQ(result.contentType, "application/json");
        const QJsonObject body = jsonObject(result.body);
        EXPECT_EQ(body.value(u"errorCode"_s).toString(), u"NOT_FOUND"_s);
        EXPECT_TRUE(body.value(u"error"_s).toString().contains(path)) << result.body.constData();
    }
    EXPECT_EQ(server.requestCount(), 3); // refused requests are recorded too
}

TEST_F(TestServerTest, ExactSegmentsWinAndALaterRouteOfTheSameShapeReplacesTheFirst)
{
    server.addRoute(Method::Get, u"/kv/rest/shifts/{shiftId}"_s,
        [](const Request &r) { return Response::text(u"id "_s + r.param(u"shiftId"_s)); });
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted"_s, [](const Request &) { return Response::text(u"posted"_s); });
    EXPECT_EQ(client.fetch("GET", server.url(u"/kv/rest/shifts/posted"_s)).body, "posted");
    EXPECT_EQ(client.fetch("GET", server.url(u"/kv/rest/shifts/9"_s)).body, "id 9");

    server.addRoute(Method::Get, u"kv/rest/shifts/{other}"_s,
        [](const Request &r) { return Response::text(u"other "_s + r.param(u"other"_s)); });
    EXPECT_EQ(client.fetch("GET", server.url(u"/kv/rest/shifts/9"_s)).body, "other 9");
}

struct WireCase {
    const char *name;
    Response response;
    int status;
    QByteArray contentType;
    QByteArray body;
};

class TestServerWire : public TestServerTest, public testing::WithParamInterface<WireCase> {};

TEST_P(TestServerWire, SendsStatusContentTypeAndBody)
{
    const WireCase &c = GetParam();
    const Response response = c.response;
    server.addRoute(Method::Get, u"/answer"_s, [response](const Request &) { return response; });
    const HttpResult result = client.fetch("GET", server.url(u"/answer"_s));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.contentType, c.contentType);
    EXPECT_EQ(result.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(All, TestServerWire,
    testing::Values(
        WireCase{"json_object", Response::json(QJsonObject{{u"a"_s, 1}}), 200, "application/json", R"({"a":1})"},
        WireCase{"json_bare_text", Response::json(QJsonValue(u"x\"y"_s)), 200, "application/json", R"("x\"y")"},
        WireCase{"json_bare_number", Response::json(QJsonValue(42)), 200, "application/json", "42"},
        WireCase{"raw_json_kept_as_is", Response::rawJson("{not json", 502), 502, "application/json", "{not json"},
        WireCase{"empty_204", Response::empty(), 204, {}, {}},
        WireCase{"body_dropped_on_204", Response(204, "ignored"), 204, {}, {}},
        WireCase{"xml", Response::xml("<a/>"), 200, "text/xml; charset=utf-8", "<a/>"},
        WireCase{"text_503", Response::text(u"down"_s, 503), 503, "text/plain; charset=utf-8", "down"},
        WireCase{"unusual_status", Response(299, "odd"), 299, {}, "odd"},
        WireCase{"error_body_with_redirect",
            Response::error(401, u"15"_s, u"Use single sign-on"_s, u"https://sso.example/x"_s), 401, "application/json",
            R"({"error":"Use single sign-on","errorCode":"15","redirectUrl":"https://sso.example/x"})"},
        WireCase{"missing_fixture", Response::fixture(u"no/such.json"_s), 500, "application/json",
            R"({"error":"The test server has no fixture \"no/such.json\"","errorCode":"FIXTURE_MISSING"})"}),
    [](const testing::TestParamInfo<WireCase> &info) { return std::string(info.param.name); });

TEST(Response, RejectsHeaderLineBreaksAndImpossibleStatuses)
{
    Response response;
    EXPECT_THROW(response.setHeader("X-Evil", "a\r\nSet-Cookie: b"), std::invalid_argument);
    EXPECT_THROW(response.addHeader("X\nEvil", "a"), std::invalid_argument);
    EXPECT_THROW(Response(42), std::invalid_argument);
    response.setHeader("X-One", "1").setHeader("x-one", "2");
    EXPECT_EQ(response.headers().size(), 1);
    EXPECT_EQ(response.header("X-ONE"), "2");
}

TEST_F(TestServerTest, HandlerFaultsBecomeA500WithAnErrorBody)
{
    server.addRoute(Method::Get, u"/throws"_s, [](const Request &) -> Response { throw std::runtime_error("boom"); });
    server.addAsyncRoute(Method::Get, u"/drops"_s, [](const Request &, Responder) {});
    server.addRoute(
        Method::Get, u"/bad-header"_s, [](const Request &) { return Response::empty().setHeader("X", "a\nb"); });

    for (const auto &[path, code] : {std::pair{u"/throws"_s, u"HANDLER_FAILED"_s},
             std::pair{u"/drops"_s, u"NO_ANSWER"_s}, std::pair{u"/bad-header"_s, u"HANDLER_FAILED"_s}}) {
        const HttpResult result = client.fetch("GET", server.url(path));
        EXPECT_EQ(result.status, 500) << qPrintable(path);
        EXPECT_EQ(jsonObject(result.body).value(u"errorCode"_s).toString(), code) << qPrintable(path);
    }
    const QJsonObject thrown = jsonObject(client.fetch("GET", server.url(u"/throws"_s)).body);
    EXPECT_TRUE(thrown.value(u"error"_s).toString().contains(u"boom"_s));
}

// --- Protected routes ---

struct AuthCase {
    const char *name;
    enum class Token { None, Bogus, Expired, Revoked, Valid } token;
    int status;
    const char *errorCode;
};

class TestServerAuth : public TestServerTest, public testing::WithParamInterface<AuthCase> {};

TEST_P(TestServerAuth, ProtectedRoutesNeedAnIssuedUnexpiredToken)
{
    const AuthCase &c = GetParam();
    server.addRoute(
        Method::Get, u"/kv/rest/employee/permissions"_s,
        [](const Request &request) {
            return Response::json(QJsonObject{{u"user"_s, request.user}});
        },
        TestServer::Access::Protected);

    QString token;
    switch (c.token) {
    case AuthCase::Token::None:
        break;
    case AuthCase::Token::Bogus:
        token = u"not-a-token-of-this-server"_s;
        break;
    case AuthCase::Token::Expired:
        token = server.tokens().issueToken(u"ann"_s, 0ms);
        break;
    case AuthCase::Token::Revoked:
        token = server.tokens().issueToken(u"ann"_s, 1h);
        server.tokens().revokeToken(token);
        break;
    case AuthCase::Token::Valid:
        token = server.tokens().issueToken(u"ann"_s, 1h);
        break;
    }
    HttpClient::Headers headers;
    if (!token.isEmpty())
        headers.append({"Authorization", token.toLatin1()});

    const HttpResult result = client.fetch("GET", server.url(u"/kv/rest/employee/permissions"_s), headers);
    EXPECT_EQ(result.status, c.status);
    const QJsonObject body = jsonObject(result.body);
    if (c.status == 200) {
        EXPECT_EQ(body.value(u"user"_s).toString(), u"ann"_s);
        EXPECT_EQ(server.lastRequest()->user, u"ann"_s);
    } else {
        EXPECT_EQ(result.contentType, "application/json");
        EXPECT_EQ(body.value(u"errorCode"_s).toString(), QString::fromLatin1(c.errorCode));
        EXPECT_FALSE(body.value(u"error"_s).toString().isEmpty());
        if (!token.isEmpty()) {
            EXPECT_FALSE(result.body.contains(token.toLatin1())); // never echoes the token
        }
    }
    EXPECT_EQ(server.requestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(All, TestServerAuth,
    testing::Values(AuthCase{"no_header", AuthCase::Token::None, 401, "AUTHORIZATION_MISSING"},
        AuthCase{"bogus", AuthCase::Token::Bogus, 401, "TOKEN_INVALID"},
        AuthCase{"expired", AuthCase::Token::Expired, 401, "TOKEN_EXPIRED"},
        AuthCase{"revoked", AuthCase::Token::Revoked, 401, "TOKEN_INVALID"},
        AuthCase{"valid", AuthCase::Token::Valid, 200, ""}),
    [](const testing::TestParamInfo<AuthCase> &info) { return std::string(info.param.name); });

TEST_F(TestServerTest, ABearerPrefixIsNotTheIssuedToken)
{
    server.addRoute(
        Method::Get, u"/p"_s, [](const Request &) { return Response::empty(); }, TestServer::Access::Protected);
    const QString token = server.tokens().issueToken(u"ann"_s, 1h);
    EXPECT_EQ(client.fetch("GET", server.url(u"/p"_s), {{"Authorization", "Bearer " + token.toLatin1()}}).status, 401);
    EXPECT_EQ(client.fetch("GET", server.url(u"/p"_s), {{"authorization", token.toLatin1()}}).status, 204);
}

// --- Answers that come later ---

TEST_F(TestServerTest, ADelayedAnswerDoesNotHoldBackOthers)
{
    server.addAsyncRoute(
        Method::Get, u"/slow"_s, delayed(300ms, [](const Request &) { return Response::text(u"slow"_s); }));
    server.addRoute(Method::Get, u"/fast"_s, [](const Request &) { return Response::text(u"fast"_s); });

    QStringList finishedOrder;
    QNetworkReply *slow = client.start("GET", server.url(u"/slow"_s));
    QObject::connect(slow, &QNetworkReply::finished, [&] { finishedOrder.append(u"slow"_s); });
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(slow->isFinished()); // recorded on arrival, answered later
    QNetworkReply *fast = client.start("GET", server.url(u"/fast"_s));
    QObject::connect(fast, &QNetworkReply::finished, [&] { finishedOrder.append(u"fast"_s); });

    const HttpResult fastResult = HttpClient::finish(fast);
    const HttpResult slowResult = HttpClient::finish(slow);
    EXPECT_EQ(fastResult.body, "fast");
    EXPECT_EQ(slowResult.status, 200);
    EXPECT_EQ(slowResult.body, "slow");
    EXPECT_EQ(finishedOrder, (QStringList{u"fast"_s, u"slow"_s}));
}

TEST_F(TestServerTest, AnswersFromAnotherThreadReachTheClient)
{
    std::thread worker;
    server.addAsyncRoute(Method::Get, u"/worker"_s, [&worker](const Request &request, Responder responder) {
        worker = std::thread([request, responder] { responder.send(Response::text(request.path)); });
    });
    const HttpResult result = client.fetch("GET", server.url(u"/worker"_s));
    ASSERT_TRUE(worker.joinable());
    worker.join();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "/worker");
}

TEST_F(TestServerTest, AClientThatGivesUpLeavesTheServerSound)
{
    server.addAsyncRoute(
        Method::Get, u"/slow"_s, delayed(400ms, [](const Request &) { return Response::text(u"late"_s); }));
    std::optional<Responder> held;
    server.addAsyncRoute(Method::Get, u"/never"_s, [&held](const Request &, Responder responder) { held = responder; });

    const HttpResult slow = HttpClient::finish(client.start("GET", server.url(u"/slow"_s), {}, {}, 50ms));
    const HttpResult never = HttpClient::finish(client.start("GET", server.url(u"/never"_s), {}, {}, 50ms));
    EXPECT_EQ(slow.error, QNetworkReply::OperationCanceledError);
    EXPECT_EQ(never.error, QNetworkReply::OperationCanceledError);
    kv::test::spinEventLoop(600ms); // past the slow answer's delay

    ASSERT_TRUE(held.has_value());
    held->send(Response::text(u"too late"_s)); // nobody to answer any more: dropped quietly
    EXPECT_TRUE(held->hasAnswered());
    EXPECT_EQ(client.fetch("GET", server.url(u"/health"_s)).status, 200);
}

TEST_F(TestServerTest, WaitForRequestsTimesOutWhenTooFewArrive)
{
    client.start("GET", server.url(u"/health"_s));
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(server.waitForRequests(2, 100ms));
}

TEST(TestServerListen, ReportsAPortInUse)
{
    TestServer first;
    ASSERT_TRUE(first.listen());
    TestServer second;
    EXPECT_FALSE(second.listen(first.port()));
    EXPECT_FALSE(second.errorString().isEmpty());
    EXPECT_FALSE(first.listen());
}

// Each area file serves its own paths: a path registered by two areas would silently lose one of them.
TEST(DefaultRoutes, RegisterEachMethodAndPathShapeOnce)
{
    TestServer server;
    registerDefaultRoutes(server);
    EXPECT_TRUE(server.replacedRoutes().isEmpty()) << qPrintable(server.replacedRoutes().join(u", "_s));
}

TEST_F(TestServerTest, ATestCanStillReplaceARouteAndTheReplacementIsRecorded)
{
    server.addRoute(Method::Get, u"/kv/rest/shifts/{id}/possible-swaps"_s,
        [](const Request &) { return Response::json(QJsonArray{1}); });
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{id}/possible-swaps"_s, [](const Request &) { return Response::empty(); });
    EXPECT_EQ(server.replacedRoutes(), QStringList{u"GET /kv/rest/shifts/{id}/possible-swaps"_s})
        << "a placeholder of another name is the same shape; another method is another route";
    const HttpResult result = client.fetch("GET", server.url(u"/kv/rest/shifts/5/possible-swaps"_s));
    EXPECT_EQ(result.status, 200) << "the replacement is open, as registered";
    EXPECT_EQ(result.body, QByteArray("[1]"));
}

} // namespace
