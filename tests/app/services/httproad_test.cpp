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
        server.addRoute(Method::Get, u"/kv/rest/target"_s,
            [](const Request &request) { return Response::text(QString::fromUtf8(request.header("Authorization"))); });
        server.addRoute(Method::Get, u"/kv/rest/moved"_s,
            [](const Request &) { return Response(301).setHeader("Location", "/kv/rest/target"); });
        const QByteArray away = elsewhere.url(u"/collect"_s).toEncoded();
        server.addRoute(Method::Get, u"/kv/rest/away"_s,
            [away](const Request &) { return Response(307).setHeader("Location", away); });
        server.addRoute(Method::Get, u"/kv/rest/huge"_s,
            [](const Request &) { return Response::rawJson(QByteArray(qsizetype{300} * 1024, 'a')); });
        server.addRoute(Method::Get, u"/kv/rest/broken-gzip"_s, [](const Request &) {
            return Response::rawJson("this is not gzip").setHeader("Content-Encoding", "gzip");
        });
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
        return await(HttpRoad(&network, settings).send(std::move(request)));
    }

    TestServer server;
    TestServer elsewhere;
    QNetworkAccessManager network;
    std::shared_ptr<std::vector<Responder>> held = std::make_shared<std::vector<Responder>>();

private:
    bool listening = server.listen();
};

TEST_F(HttpRoadTest, FollowsARedirectWithinTheOriginOnly)
{
    const RawAnswer moved = get(u"/kv/rest/moved"_s);
    ASSERT_FALSE(moved.error);
    EXPECT_EQ(moved.response->statusCode, 200);
    EXPECT_EQ(moved.data, QByteArray("secret-token")) << "the same origin gets the request as it was";

    const RawAnswer away = get(u"/kv/rest/away"_s);
    EXPECT_EQ(transferCodeOf(away), int(URLTransferError::badServerResponse));
    EXPECT_EQ(errorAs<DomainError>(away.error)->localizedDescription(),
        u"The server redirected the request to another address."_s);
    EXPECT_EQ(elsewhere.requestCount(), 0) << "nothing of the request reaches the other origin";

    const RawAnswer notFollowed = get(u"/kv/rest/moved"_s, RedirectRule::none);
    EXPECT_EQ(transferCodeOf(notFollowed), int(URLTransferError::badServerResponse));
    EXPECT_EQ(notFollowed.response->statusCode, 301);
    qsizetype targets = 0;
    for (const auto &request : server.requests())
        targets += request.path == u"/kv/rest/target"_s ? 1 : 0;
    EXPECT_EQ(targets, 1) << "a request that may not be redirected stops at the first answer";
}

TEST_F(HttpRoadTest, ASilentServerTimesOutWithTheTimedOutCode)
{
    HttpRoadSettings settings;
    settings.timeout = std::chrono::milliseconds(300);
    const RawAnswer answer = get(u"/kv/rest/silent"_s, RedirectRule::sameOrigin, settings);
    EXPECT_EQ(transferCodeOf(answer), int(URLTransferError::timedOut));
    EXPECT_FALSE(answer.data);
}

TEST_F(HttpRoadTest, AnAnswerPastTheLimitIsRefused)
{
    HttpRoadSettings settings;
    settings.maximumBodySize = qint64{100} * 1024;
    const RawAnswer refused = get(u"/kv/rest/huge"_s, RedirectRule::sameOrigin, settings);
    EXPECT_EQ(transferCodeOf(refused), int(URLTransferError::dataLengthExceedsMaximum));
    EXPECT_FALSE(refused.data);
    const RawAnswer accepted = get(u"/kv/rest/huge"_s);
    ASSERT_FALSE(accepted.error);
    EXPECT_EQ(accepted.data->size(), 300 * 1024);
}

TEST_F(HttpRoadTest, ABodyThatCannotBeDecodedIsAFailureNotAnEmptySuccess)
{
    const RawAnswer answer = get(u"/kv/rest/broken-gzip"_s);
    EXPECT_TRUE(answer.error);
    EXPECT_FALSE(answer.data && answer.response && answer.response->isSuccess() && !answer.error);
}

} // namespace
