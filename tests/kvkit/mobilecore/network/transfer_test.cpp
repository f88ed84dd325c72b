// The transfer rules of every server call, over real HTTP against the loopback server as a hostile
// server would play it: redirects to another port or host (nothing of the credentials may arrive
// there), servers that stay silent or drip their answer, answers past the size cap, and answers that
// cannot be decompressed.

#include "networktestsupport.h"

#include "mobilecore/network/authinjectorplugin.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "testserver/testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kv;
using namespace std::chrono_literals;
using kv::test::thrownBy;
using testserver::Method;
using testserver::TestServer;
namespace ts = kv::testserver;

namespace {

using Stores = std::map<QString, QString>;

QString transferText(const char *text)
{
    return QString::fromUtf8(text);
}

bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = 10s)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

const QString bearer = transferText("bearer-7f3a");
const QString refreshSecret = transferText("refresh-9c1d");
const QString password = transferText("Harbour-42");

class TransferTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
        ASSERT_TRUE(elsewhere.listen()) << elsewhere.errorString().toStdString();
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
        session->headers
            = {{transferText("Authorization"), bearer}, {transferText("Client-Pod"), transferText("pod-7")}};
        for (TestServer *each : {&server, &elsewhere})
            for (Method method : {Method::Get, Method::Post})
                each->addRoute(method, transferText("/landing"),
                    [](const ts::Request &) { return ts::Response::rawJson(R"({"1":"Elsewhere"})"); });
    }

    template <class T> Provider<T> provider()
    {
        typename Provider<T>::Options options;
        options.session = &manager;
        options.sharedData = shared;
        options.plugins.push_back(std::make_shared<AuthInjectorPlugin>(session));
        return Provider<T>(std::move(options));
    }

    /** Nothing reached the other server, nor the redirect's target path on this one. */
    void expectNothingFollowed() const
    {
        EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the other port received the call";
        for (const ts::Request &request : server.requests())
            EXPECT_NE(request.path, transferText("/landing")) << "the other host received the call";
    }

    TestServer server;
    TestServer elsewhere;
    std::shared_ptr<test::FixedSharedData> shared;
    QNetworkAccessManager manager;
    std::shared_ptr<test::RecordingSession> session = std::make_shared<test::RecordingSession>();
};

// ---------------------------------------------------------------- redirects

enum class Call { serverCall, login, refresh };
enum class Where { otherPort, otherHost, sameOrigin };

struct RedirectCase {
    const char *name;
    Call call;
    int status;
    Where where;
    bool followed;
};

void PrintTo(const RedirectCase &c, std::ostream *os)
{
    *os << c.name;
}

class Redirects : public TransferTest, public testing::WithParamInterface<RedirectCase> {
protected:
    QUrl location() const
    {
        switch (GetParam().where) {
        case Where::otherPort:
            return elsewhere.url(transferText("/landing"));
        case Where::otherHost:
            return QUrl(QStringLiteral("http://localhost:%1/landing").arg(server.port()));
        case Where::sameOrigin:
            return server.url(transferText("/landing"));
        }
        return {};
    }
};

TEST_P(Redirects, CredentialsNeverLeaveTheServersOrigin)
{
    const RedirectCase &c = GetParam();
    const QByteArray target = location().toEncoded();
    const int status = c.status;
    const auto redirect
        = [target, status](const ts::Request &) { return ts::Response(status).setHeader("Location", target); };
    server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"), redirect);
    server.addRoute(Method::Post, transferText("/kv/rest/auth/v1"), redirect);
    server.addRoute(Method::Post, transferText("/kv/rest/auth/v1/refresh"), redirect);

    QCoro::Task<Stores> call = [&] {
        switch (c.call) {
        case Call::serverCall:
            return provider<EmployeeTarget>().asyncRequest<Stores>(EmployeeTarget::stores());
        case Call::login:
            return provider<AuthTarget>().asyncRequest<Stores>(
                AuthTarget::auth(transferText("pod-7"), transferText("ann.ng"), password, std::int64_t(4021)));
        case Call::refresh:
            return provider<AuthTarget>().asyncRequest<Stores>(
                AuthTarget::jwtRefresh(refreshSecret, transferText("pod-7"), transferText("4021"), transferText("77")));
        }
        return provider<EmployeeTarget>().asyncRequest<Stores>(EmployeeTarget::stores());
    }();

    if (c.followed) {
        EXPECT_EQ(test::await(std::move(call)), (Stores{{transferText("1"), transferText("Elsewhere")}}));
        EXPECT_TRUE(elsewhere.requests().isEmpty());
        return;
    }
    const auto refused = thrownBy<TransportError>(std::move(call));
    ASSERT_TRUE(refused) << "the call did not fail with a transport error";
    EXPECT_EQ(refused->code(), int(QNetworkReply::InsecureRedirectError));
    EXPECT_TRUE(refused->message().contains(transferText("redirect"))) << refused->message().toStdString();
    expectNothingFollowed();
}

INSTANTIATE_TEST_SUITE_P(HostileServer, Redirects,
    testing::Values(RedirectCase{"bearerTo301OtherPort", Call::serverCall, 301, Where::otherPort, false},
        RedirectCase{"bearerTo302OtherHost", Call::serverCall, 302, Where::otherHost, false},
        RedirectCase{"bearerTo307OtherPort", Call::serverCall, 307, Where::otherPort, false},
        RedirectCase{"bearerTo302SameOriginIsFollowed", Call::serverCall, 302, Where::sameOrigin, true},
        RedirectCase{"bearerTo308SameOriginIsFollowed", Call::serverCall, 308, Where::sameOrigin, true},
        RedirectCase{"loginTo303OtherPort", Call::login, 303, Where::otherPort, false},
        RedirectCase{"loginTo307SameOrigin", Call::login, 307, Where::sameOrigin, false},
        RedirectCase{"refreshFormTo308OtherPort", Call::refresh, 308, Where::otherPort, false},
        RedirectCase{"refreshFormTo307OtherHost", Call::refresh, 307, Where::otherHost, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransferTest, TheCallbackFormFailsARefusedRedirectToo)
{
    const QByteArray target = elsewhere.url(transferText("/landing")).toEncoded();
    server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"),
        [target](const ts::Request &) { return ts::Response(302).setHeader("Location", target); });
    std::exception_ptr error;
    bool called = false;
    provider<EmployeeTarget>().request<Stores>(
        EmployeeTarget::stores(), [&](std::optional<Stores> v, std::exception_ptr e) {
            EXPECT_FALSE(v);
            error = e;
            called = true;
        });
    ASSERT_TRUE(waitUntil([&] { return called; }));
    ASSERT_TRUE(error) << "the redirect was followed";
    try {
        std::rethrow_exception(error);
    } catch (const RequestLayerError &e) {
        ASSERT_TRUE(e.underlyingError());
        EXPECT_EQ(e.underlyingError()->code(), int(QNetworkReply::InsecureRedirectError));
        EXPECT_FALSE(e.response()) << "a refused redirect is not an answer of the server";
    } catch (...) {
        ADD_FAILURE() << "expected RequestLayerError";
    }
    expectNothingFollowed();
}

// ---------------------------------------------------------------- time-outs

struct SlowCase {
    const char *name;
    std::function<void(ts::Responder)> answer; ///< how the server (fails to) answer
};

void PrintTo(const SlowCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlowServers : public TransferTest, public testing::WithParamInterface<SlowCase> {};

TEST_P(SlowServers, TimeOutWithThePlatformsTimedOutError)
{
    setTransferLimits(manager, {400ms, TransferLimits{}.maxBodyBytes});
    std::vector<ts::Responder> held;
    const auto answer = GetParam().answer;
    server.addAsyncRoute(
        Method::Get, transferText("/kv/rest/employee/stores"), [&held, answer](const ts::Request &, ts::Responder r) {
            held.push_back(r); // an answer never sent must not be turned into a 500 by the server
            answer(r);
        });

    QElapsedTimer elapsed;
    elapsed.start();
    const auto error = thrownBy<TransportError>(provider<EmployeeTarget>().asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error) << "the call did not fail with a transport error";
    EXPECT_EQ(error->code(), -1001);
    EXPECT_TRUE(error->isTimedOut());
    EXPECT_LT(elapsed.elapsed(), 10000) << "ended by the time-out, not by the server";
}

INSTANTIATE_TEST_SUITE_P(HostileServer, SlowServers,
    testing::Values(SlowCase{"silent", [](ts::Responder) {}},
        SlowCase{"drippingBody",
            [](ts::Responder r) { r.sendInPieces(ts::Response::rawJson(QByteArray(20000, ' ')), 1, 50ms); }},
        SlowCase{"drippingMegabyteHeader",
            [](ts::Responder r) {
                ts::Response response = ts::Response::rawJson("{}");
                response.setHeader("X-Padding", QByteArray(1 << 20, 'a'));
                r.sendInPieces(response, qsizetype{16} * 1024, 50ms);
            }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransferTest, LimitsDefaultToTheUsualMinuteAndTravelWithTheManager)
{
    QNetworkAccessManager fresh;
    EXPECT_EQ(transferLimits(fresh).timeout, 60s);
    EXPECT_GE(transferLimits(fresh).maxBodyBytes, qint64(8) << 20);
    setTransferLimits(fresh, {5s, 1024});
    EXPECT_EQ(transferLimits(fresh), (TransferLimits{5s, 1024}));
}

// ---------------------------------------------------------------- answer size

TEST_F(TransferTest, AnswersPastTheCapAreRefusedAndAnswersAtItPass)
{
    constexpr qint64 cap = qint64{64} * 1024;
    setTransferLimits(manager, {60s, cap});
    const auto stores = [](qsizetype size) {
        QByteArray body = R"({"1":")";
        body += QByteArray(size - body.size() - 2, 'x');
        body += R"("})";
        return body;
    };
    const auto p = provider<EmployeeTarget>();
    const auto answer = [this](ts::Response response) {
        server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"),
            [response](const ts::Request &) { return response; });
    };

    answer(ts::Response::rawJson(stores(cap)));
    EXPECT_EQ(test::await(p.asyncRequest<Stores>(EmployeeTarget::stores())).at(transferText("1")).size(), cap - 8);

    answer(ts::Response::rawJson(stores(50 * cap)));
    auto error = thrownBy<TransportError>(p.asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error) << "a declared length past the cap was accepted";
    EXPECT_EQ(error->code(), TransportError::bodyTooLarge);

    // A small compressed answer that inflates past the cap.
    ts::Response bomb = ts::Response::rawJson(qCompress(stores(50 * cap), 9).mid(4));
    bomb.setHeader("Content-Encoding", "deflate");
    answer(bomb);
    error = thrownBy<TransportError>(p.asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error) << "an inflating answer was accepted";
    EXPECT_EQ(error->code(), TransportError::bodyTooLarge);
}

TEST_F(TransferTest, AnAnswerThatCannotBeDecompressedIsATransportError)
{
    server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"), [](const ts::Request &) {
        ts::Response response = ts::Response::rawJson("this is not gzip at all, whatever the header says");
        response.setHeader("Content-Encoding", "gzip");
        return response;
    });
    const auto p = provider<EmployeeTarget>();
    const auto error = thrownBy<TransportError>(p.asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error) << "a 200 whose body could not be read passed as success";
    EXPECT_NE(error->code(), int(QNetworkReply::NoError));
    EXPECT_TRUE(thrownBy<TransportError>(p.asyncRequestWithoutFilterResponse(EmployeeTarget::stores())));
}

} // namespace
