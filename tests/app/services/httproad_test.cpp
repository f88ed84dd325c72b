/*
 * Drives HttpRoad against two local test servers and checks how it handles redirects, time limits,
 * oversized bodies and bodies it cannot decode. The fixture lays out routes on the main server,
 * while a second server on its own port plays the foreign origin. Requests go through one shared
 * QNetworkAccessManager and are awaited into a RawAnswer. Redirects are judged from both ends: by
 * the error and data the caller gets, and by the requests the servers recorded.
 */
#include "olderroadharness.h"

#include "mobilecore/network/domainerror.h"
#include "services/httproad.h"
#include "testserver/testserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;
using namespace kv::testserver;

namespace {

// Yields a code only for a DomainError in the URL transfer domain. No error, another error type or
// another domain all give nullopt, which equals no int, so comparing the result with an expected
// code fails instead of matching a same-numbered code from elsewhere.
std::optional<int> transferCodeOf(const RawAnswer &answer)
{
    const auto error = errorAs<DomainError>(answer.error);
    if (!error || error->domain() != QString::fromLatin1(urlTransferErrorDomain))
        return std::nullopt;
    return error->code();
}

class HttpRoadTest : public testing::Test {
protected:
    HttpRoadTest()
    {
        if (!elsewhere.listen())
            throw std::runtime_error("the second server does not listen");
        elsewhere.addRoute(Method::Get, u"/collect"_s, [](const Request &) { return Response::text(u"thanks"_s); });
        // The target echoes the Authorization header as its body, so the answer itself shows
        // whether the header survived a redirect. Both methods are needed because a 303 turns the
        // POST into a GET while a 307 keeps it.
        for (const Method method : {Method::Get, Method::Post})
            server.addRoute(method, u"/kv/rest/target"_s, [](const Request &request) {
                return Response::text(QString::fromUtf8(request.header("Authorization")));
            });
        server.addRoute(Method::Get, u"/kv/rest/moved"_s,
            [](const Request &) { return Response(301).setHeader("Location", "/kv/rest/target"); });
        const QByteArray away = elsewhere.url(u"/collect"_s).toEncoded();
        server.addRoute(Method::Get, u"/kv/rest/away"_s,
            [away](const Request &) { return Response(307).setHeader("Location", away); });
        // 300 * 1024 = 307200 bytes. The content is not valid JSON, which does not matter here
        // because only the length is examined.
        server.addRoute(Method::Get, u"/kv/rest/huge"_s,
            [](const Request &) { return Response::rawJson(QByteArray(qsizetype{300} * 1024, 'a')); });
        server.addRoute(Method::Get, u"/kv/rest/broken-gzip"_s, [](const Request &) {
            return Response::rawJson("this is not gzip").setHeader("Content-Encoding", "gzip");
        });
        // Parks the responder without answering, so the request stays open until the client gives
        // up.
        server.addAsyncRoute(Method::Get, u"/kv/rest/silent"_s,
            [held = held](const Request &, Responder responder) { held->push_back(std::move(responder)); });
    }

    RawAnswer get(
        const QString &path, RedirectRule redirects = RedirectRule::sameOrigin, HttpRoadSettings settings = {})
    {
        RoadRequest request;
        request.url = server.url(path);
        request.headers.insert(u"Authorization"_s, u"secret-token"_s);
        request.redirects = redirects;
        // The HttpRoad is a temporary that lives to the end of the full expression, so it outlasts
        // the await. Splitting this into a send and a later await would destroy it while the call
        // is still running.
        return await(HttpRoad(&network, settings).send(std::move(request)));
    }

    TestServer server;
    TestServer elsewhere;
    QNetworkAccessManager network;
    // Shared because the route lambdas hold their own copies of the pointer. Members are destroyed
    // in reverse order, so this one goes before the server, and the copies keep the vector alive
    // for routes that still exist.
    std::shared_ptr<std::vector<Responder>> held = std::make_shared<std::vector<Responder>>();

private:
    // Declared after server, so listen() runs on a constructed object, and still before the
    // constructor body adds the routes.
    bool listening = server.listen();
};

// A hostile server sends the call elsewhere: nothing of the request may arrive there, and the call fails.
struct RoadRedirectCase {
    const char *name;
    int status;
    // otherHost keeps the main server's port but uses the name localhost, so a wrongly followed
    // redirect would be looked for in server's own records, not in those of elsewhere. That is why
    // the test checks both servers.
    enum { otherPort, otherHost, sameOrigin } where;
    RedirectRule rule;
    const char *refusal; ///< none when the redirect is followed
    const char *followedAs = "POST"; ///< the method the followed request arrives with
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RoadRedirectCase. Without it a failing case is printed as raw bytes.
void PrintTo(const RoadRedirectCase &c, std::ostream *os)
{
    *os << c.name;
}

class RoadRedirects : public HttpRoadTest, public testing::WithParamInterface<RoadRedirectCase> {};

TEST_P(RoadRedirects, NeverLeaveTheOrigin)
{
    const RoadRedirectCase &c = GetParam();
    const QUrl target = c.where == RoadRedirectCase::otherPort ? elsewhere.url(u"/collect"_s)
        : c.where == RoadRedirectCase::otherHost ? QUrl(u"http://localhost:%1/kv/rest/target"_s.arg(server.port()))
                                                 : server.url(u"/kv/rest/target"_s);
    server.addRoute(Method::Post, u"/kv/rest/redirect"_s, [target, status = c.status](const Request &) {
        return Response(status).setHeader("Location", target.toEncoded());
    });
    RoadRequest request;
    request.url = server.url(u"/kv/rest/redirect"_s);
    request.method = HttpMethod::post;
    request.headers.insert(u"Authorization"_s, u"secret-token"_s);
    request.body = "password=Harbour-42";
    request.redirects = c.rule;
    const RawAnswer answer = await(HttpRoad(&network).send(std::move(request)));

    // Counts the arrivals at the target and keeps the method of the last one. The first POST to
    // /kv/rest/redirect is skipped, so zero means that the redirect was not followed.
    qsizetype targets = 0;
    QByteArray followedAs;
    for (const auto &sent : server.requests()) {
        if (sent.path != u"/kv/rest/target"_s)
            continue;
        ++targets;
        followedAs = sent.method;
    }
    EXPECT_EQ(elsewhere.requestCount(), 0) << "the other port received the call";
    // A null refusal marks the cases that are followed. For to303SameOriginIsFollowedAsAGet the
    // POST arrives at the target as a GET, and the echoed body is still "secret-token".
    if (!c.refusal) {
        const auto failure = errorAs<DomainError>(answer.error);
        ASSERT_FALSE(answer.error) << (failure ? failure->localizedDescription().toStdString() : std::string());
        EXPECT_EQ(answer.data, QByteArray("secret-token")) << "the same origin gets the request as it was";
        EXPECT_GE(targets, 1);
        EXPECT_EQ(followedAs, QByteArray(c.followedAs));
        return;
    }
    EXPECT_EQ(targets, 0) << "the redirect was followed";
    EXPECT_EQ(transferCodeOf(answer), int(URLTransferError::badServerResponse));
    EXPECT_FALSE(answer.data);
    // Stops the test here if the error has another type, since the next line dereferences the
    // result.
    ASSERT_TRUE(errorAs<DomainError>(answer.error));
    EXPECT_EQ(errorAs<DomainError>(answer.error)->localizedDescription(), QString::fromUtf8(c.refusal));
}

constexpr const char *toAnotherAddress = "The server redirected the request to another address.";
// Expected under RedirectRule::none wherever the redirect points: credentialsTo303OtherPort also
// aims at another address, yet gets this text, so the rule takes precedence over the origin check.
constexpr const char *notToBeRedirected = "The server redirected a request that may not be redirected.";

// Cases that leave out the last field expect "POST". The names become part of the test names, so
// they must be unique and may hold only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(HostileServer, RoadRedirects,
    testing::Values(RoadRedirectCase{"to301OtherPort", 301, RoadRedirectCase::otherPort, RedirectRule::sameOrigin,
                        toAnotherAddress},
        RoadRedirectCase{
            "to302OtherHost", 302, RoadRedirectCase::otherHost, RedirectRule::sameOrigin, toAnotherAddress},
        RoadRedirectCase{
            "to307OtherPort", 307, RoadRedirectCase::otherPort, RedirectRule::sameOrigin, toAnotherAddress},
        RoadRedirectCase{
            "to308OtherHost", 308, RoadRedirectCase::otherHost, RedirectRule::sameOrigin, toAnotherAddress},
        RoadRedirectCase{
            "to307SameOriginIsFollowed", 307, RoadRedirectCase::sameOrigin, RedirectRule::sameOrigin, nullptr},
        RoadRedirectCase{"to303SameOriginIsFollowedAsAGet", 303, RoadRedirectCase::sameOrigin, RedirectRule::sameOrigin,
            nullptr, "GET"},
        RoadRedirectCase{
            "credentialsTo307SameOrigin", 307, RoadRedirectCase::sameOrigin, RedirectRule::none, notToBeRedirected},
        RoadRedirectCase{
            "credentialsTo303OtherPort", 303, RoadRedirectCase::otherPort, RedirectRule::none, notToBeRedirected}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HttpRoadTest, RedirectsWithinTheOriginAreFollowedUpToTheRoadsLimit)
{
    const RawAnswer moved = get(u"/kv/rest/moved"_s);
    ASSERT_FALSE(moved.error);
    // The status is that of the last hop: the 301 from /kv/rest/moved is not what the caller sees.
    EXPECT_EQ(moved.response->statusCode, 200);
    EXPECT_EQ(moved.data, QByteArray("secret-token"));

    server.addRoute(Method::Get, u"/kv/rest/loop"_s,
        [](const Request &) { return Response(302).setHeader("Location", "/kv/rest/loop"); });
    HttpRoadSettings settings;
    settings.maximumRedirects = 3;
    const RawAnswer looping = get(u"/kv/rest/loop"_s, RedirectRule::sameOrigin, settings);
    EXPECT_EQ(transferCodeOf(looping), int(URLTransferError::badServerResponse));
    qsizetype loops = 0;
    for (const auto &sent : server.requests())
        loops += sent.path == u"/kv/rest/loop"_s ? 1 : 0;
    // The first call and three redirects; Qt sends a request again when a kept-alive connection closed
    // under it, so a loaded machine may see one more. Qt's own limit would be fifty.
    EXPECT_GE(loops, 4);
    // Eight leaves room for repeated sends and is still far below what Qt's own limit would let
    // through.
    EXPECT_LE(loops, 8) << "the road's limit did not apply";
}

// Silent and dripping servers end at the road's time-out for the whole transfer, not at an idle timer.
TEST_F(HttpRoadTest, SlowServersTimeOutWithTheTimedOutCode)
{
    server.addAsyncRoute(Method::Get, u"/kv/rest/dripping"_s, [held = held](const Request &, Responder responder) {
        // Stores a copy, not a moved responder, because the next line still sends through it. At
        // one byte every 50 ms, 20000 bytes would take about 1000 seconds, and each gap is well
        // under the 300 ms limit. An idle timer would be restarted by every byte and never fire.
        held->push_back(responder);
        responder.sendInPieces(Response::rawJson(QByteArray(20000, ' ')), 1, std::chrono::milliseconds(50));
    });
    HttpRoadSettings settings;
    settings.timeout = std::chrono::milliseconds(300);
    for (const QString &path : {u"/kv/rest/silent"_s, u"/kv/rest/dripping"_s}) {
        SCOPED_TRACE(path.toStdString());
        const RawAnswer answer = get(path, RedirectRule::sameOrigin, settings);
        EXPECT_EQ(transferCodeOf(answer), int(URLTransferError::timedOut));
        EXPECT_EQ(errorAs<DomainError>(answer.error)->localizedDescription(), u"The request timed out."_s);
        EXPECT_FALSE(answer.data);
    }
}

TEST_F(HttpRoadTest, AnAnswerPastTheLimitIsRefused)
{
    HttpRoadSettings settings;
    // 102400 bytes, a third of what /kv/rest/huge sends.
    settings.maximumBodySize = qint64{100} * 1024;
    const RawAnswer refused = get(u"/kv/rest/huge"_s, RedirectRule::sameOrigin, settings);
    EXPECT_EQ(transferCodeOf(refused), int(URLTransferError::dataLengthExceedsMaximum));
    EXPECT_FALSE(refused.data);
    // The same route under default settings is the control: it shows that the refusal above came
    // from the lowered limit and not from the route.
    const RawAnswer accepted = get(u"/kv/rest/huge"_s);
    ASSERT_FALSE(accepted.error);
    EXPECT_EQ(accepted.data->size(), 300 * 1024);
}

TEST_F(HttpRoadTest, ABodyThatCannotBeDecodedIsAFailureNotAnEmptySuccess)
{
    const RawAnswer answer = get(u"/kv/rest/broken-gzip"_s);
    EXPECT_TRUE(answer.error);
    // Spells out what a caller would take for success: data, a success status and no error, all at
    // once. An undecodable body must not produce that combination.
    EXPECT_FALSE(answer.data && answer.response && answer.response->isSuccess() && !answer.error);
}

} // namespace
