// The request layer over real HTTP against the loopback server: the status
// filter, typed decoding and its report, transport and building failures, the
// callback form's thread, what reaches the wire, and in-flight tracking.

#include "networktestsupport.h"

#include "kvkit/foundation/erroras.h"
#include "dto/coding/json.h"
#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/nonfatalreporter.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/util/errormodel.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/network/targets/clienttarget.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "mobilecore/network/targets/librarytarget.h"
#include "mobilecore/network/targets/restoreusernamepasswordtarget.h"
#include "mobilecore/network/targets/timeofftarget.h"
#include "testserver/testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

using namespace kv;
using namespace std::chrono_literals;
using kv::test::thrownBy;
using testserver::Method;
using testserver::TestServer;
namespace ts = kv::testserver;

namespace {

using Stores = std::map<QString, QString>;

// Decoding as UTF-8 matters for the query test, whose key contains a non-ASCII letter.
QString providerText(const char *text)
{
    return QString::fromUtf8(text);
}

// Polls the condition and runs the calling thread's events in between, so replies and queued
// callbacks bound to that thread can arrive during the wait. The condition is tested before the
// clock, so one that already holds succeeds without any event being processed. Returns false once
// the timeout has passed; callers assert on the result.
bool providerWaitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = 5s)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending, so without this pause the loop
        // would keep a core busy.
        QThread::msleep(1);
    }
    return true;
}

// Collects reports in the order they arrive. There is no lock, so a test reads the list after the
// request in question has ended.
class RecordingReporter : public NonFatalReporter {
public:
    void record(const NonFatalReport &report) override { reports.push_back(report); }
    std::vector<NonFatalReport> reports;
};

// gtest builds a new fixture object for each test, so the routes, request count and reports of one
// test are not seen by the next.
class ProviderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp, and gtest then skips the test body. The address is
        // read after listening has succeeded.
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
    }

    // Builds the options from the fixture's current fields, so a test that needs another server
    // address must replace `shared` before calling this. The session is a plain pointer to the
    // fixture's manager, which has to outlive the calls made with the provider.
    template <class T> Provider<T> provider(QObject *callbackQueue = nullptr, bool trackInflights = false) const
    {
        typename Provider<T>::Options options;
        options.session = &manager;
        options.sharedData = shared;
        options.callbackQueue = callbackQueue;
        options.trackInflights = trackInflights;
        options.nonFatalReporter = reporter;
        return Provider<T>(std::move(options));
    }

    // The handler holds its own copy of the response and can therefore answer the same route
    // repeatedly, as the status tests need when they send a second request.
    void answerStores(ts::Response response)
    {
        server.addRoute(Method::Get, providerText("/kv/rest/employee/stores"),
            [response](const ts::Request &) { return response; });
    }

    TestServer server;
    std::shared_ptr<const test::FixedSharedData> shared;
    // Mutable because the const provider() hands out a non-const pointer to it. Being declared
    // after the server, it is destroyed first, together with the replies it owns.
    mutable QNetworkAccessManager manager;
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
};

// ---------------------------------------------------------------- status filter

struct FilterCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    int status;
    QByteArray body; ///< sent as JSON when not empty
    std::optional<KVBasicError> expected; ///< none: the response passes
};

// Leaves the redirect address unset; the row that expects one builds its ErrorResponse directly.
ErrorResponse errorBody(const char *code, const char *message)
{
    return ErrorResponse{providerText(code), providerText(message), std::nullopt};
}

// One row for each outcome of the filter. Statuses 200, 204 and 299 pass, while 304 already fails.
// A 401 becomes `unauthorized` when its body is a JSON object; an empty body, HTML or an array
// gives a generic error carrying 401. The server's text is kept for 400, 409 and 502 but dropped
// for 503 and 599, although all five send the same body. An "error" that is a number, as in the
// 500 row, yields no message instead of a decoding failure.
std::vector<FilterCase> filterCases()
{
    using E = KVBasicError;
    const QByteArray body = R"({"errorCode":"13","error":"Session over"})";
    return {
        {"ok200", 200, R"({"1":"Main"})", std::nullopt},
        {"empty204", 204, {}, std::nullopt},
        {"edge299", 299, {}, std::nullopt},
        {"notModified304", 304, {}, E::genericError(std::nullopt, std::nullopt, 304)},
        {"badRequest400", 400, body, E::genericError(providerText("Session over"), std::nullopt, 400)},
        {"unauthorized401Body", 401, body,
            E::unauthorized(providerText("Session over"), providerText("13"), errorBody("13", "Session over"))},
        {"unauthorized401Redirect", 401, R"({"redirectUrl":"https://idm.example/login","extra":1})",
            E::unauthorized(std::nullopt, std::nullopt,
                ErrorResponse{std::nullopt, std::nullopt, providerText("https://idm.example/login")})},
        {"unauthorized401Empty", 401, {}, E::genericError(std::nullopt, std::nullopt, 401)},
        {"unauthorized401NotJson", 401, "<html>no</html>", E::genericError(std::nullopt, std::nullopt, 401)},
        {"unauthorized401Array", 401, "[]", E::genericError(std::nullopt, std::nullopt, 401)},
        {"conflict409", 409, body, E::genericError(providerText("Session over"), std::nullopt, 409)},
        {"errorIsNumber500", 500, R"({"error":5})", E::genericError(std::nullopt, std::nullopt, 500)},
        {"badGateway502", 502, body, E::genericError(providerText("Session over"), std::nullopt, 502)},
        {"unavailable503", 503, body, E::genericError(std::nullopt, std::nullopt, 503)},
        {"unknown599", 599, body, E::genericError(std::nullopt, std::nullopt, 599)},
    };
}

// Joins the fixture with the table, so every row runs against its own server.
class StatusFilter : public ProviderTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(StatusFilter, TurnsStatusAndBodyIntoTheRightOutcome)
{
    const FilterCase &c = GetParam();
    // The route is set before either request is made. An empty body takes the empty response, so
    // no JSON is announced for it.
    answerStores(c.body.isEmpty() ? ts::Response::empty(c.status) : ts::Response::rawJson(c.body, c.status));
    const auto p = provider<EmployeeTarget>();

    // Passing rows end here: the filter must hand on the status and the exact bytes, including the
    // empty body of 204 and 299.
    if (!c.expected) {
        const Response response = test::await(p.asyncRequest(EmployeeTarget::stores()));
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.data, c.body);
        return;
    }
    const auto error = thrownBy<KVBasicError>(p.asyncRequest(EmployeeTarget::stores()));
    // Stops before the optional is read; an exception of another type also arrives here as an
    // empty optional.
    ASSERT_TRUE(error) << "no KVBasicError";
    EXPECT_EQ(*error, *c.expected) << error->what();

    // The unfiltered form hands back the same answer untouched.
    const Response raw = test::await(p.asyncRequestWithoutFilterResponse(EmployeeTarget::stores()));
    // This answer comes from a second request to the same route. Even a 401 must come back as a
    // plain response here, without an exception.
    EXPECT_EQ(raw.statusCode, c.status);
    EXPECT_EQ(raw.data, c.body);
}

// Uses the row's name in place of an index, so a failure reads as ".../conflict409" and can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(AllStatuses, StatusFilter, testing::ValuesIn(filterCases()),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- typed decoding

TEST_F(ProviderTest, TypedRequestDecodesTheBody)
{
    answerStores(ts::Response::rawJson(R"({"1":"Main","2":"Depot"})"));
    const Stores stores = test::await(provider<EmployeeTarget>().asyncRequest<Stores>(EmployeeTarget::stores()));
    EXPECT_EQ(stores, (Stores{{providerText("1"), providerText("Main")}, {providerText("2"), providerText("Depot")}}));
    // A successful decoding must leave the reporter untouched.
    EXPECT_TRUE(reporter->reports.empty());
}

TEST_F(ProviderTest, UndecodableBodyIsReportedWithPathAndBaseUrlThenThrown)
{
    // The map wants text values, so the number 5 is valid JSON of the wrong type. That gives
    // typeMismatch, not a syntax error.
    answerStores(ts::Response::rawJson(R"({"1":5})"));
    const auto error
        = thrownBy<json::DecodingError>(provider<EmployeeTarget>().asyncRequest<Stores>(EmployeeTarget::stores()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), json::ErrorKind::typeMismatch);
    // Asserted rather than expected, because the next lines index the first report.
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].path, providerText("/kv/rest/employee/stores"));
    EXPECT_EQ(reporter->reports[0].baseURL, server.baseUrl());
    // The report must carry the text of the very error that is thrown, so a log entry can be
    // matched with what the caller saw.
    EXPECT_EQ(reporter->reports[0].error, QString::fromUtf8(error->what()));
}

// A 204 passes the status filter, but its empty body is no JSON document. The raw request must add
// no report, which leaves exactly one from the typed request.
TEST_F(ProviderTest, EmptySuccessPassesRawButFailsTypedDecoding)
{
    answerStores(ts::Response::empty(204));
    const auto p = provider<EmployeeTarget>();
    EXPECT_EQ(test::await(p.asyncRequest(EmployeeTarget::stores())).statusCode, 204);
    EXPECT_TRUE(thrownBy<json::DecodingError>(p.asyncRequest<Stores>(EmployeeTarget::stores())));
    EXPECT_EQ(reporter->reports.size(), 1u);
}

TEST_F(ProviderTest, OptionalResultTakesJsonNullAsAbsent)
{
    // With a plain map as the result type, null would be a type mismatch; the optional turns it
    // into a value that is absent.
    answerStores(ts::Response::rawJson("null"));
    const auto value
        = test::await(provider<EmployeeTarget>().asyncRequest<std::optional<Stores>>(EmployeeTarget::stores()));
    EXPECT_FALSE(value.has_value());
}

// This target puts the password into the URL path, and a report normally names the path. The array
// "[1]" cannot decode into a map, so a report is certain to be made and its path can be checked.
TEST_F(ProviderTest, CredentialPathIsNotReportedWithAFailedDecoding)
{
    server.addRoute(Method::Get, providerText("/kv/rest/auth/token/asc/{user}/{password}"),
        [](const ts::Request &) { return ts::Response::rawJson("[1]"); });
    const auto p = provider<AuthTarget>();
    EXPECT_TRUE(thrownBy<json::DecodingError>(
        p.asyncRequest<Stores>(AuthTarget::ascToken(providerText("jane"), providerText("hunter2")))));
    // Without a report the check below would have nothing to look at, so one must exist first.
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_FALSE(reporter->reports[0].path.contains(providerText("hunter2")));
}

TEST_F(ProviderTest, PostFormSendsARawBodyDropsTheAnswerAndKeepsTheFilter)
{
    server.addRoute(
        Method::Put, providerText("/kv/rest/client/broadcast-messages/last-seen"), [](const ts::Request &request) {
            // The body selects the outcome, which lets one route serve both halves of the test:
            // "bad" gets a 409 and any other body an empty success.
            return request.body == "bad" ? ts::Response::error(409, providerText("STALE"), providerText("Too late"))
                                         : ts::Response::empty();
        });
    const auto p = provider<ClientTarget>();
    test::await(p.postAsyncRequest(ClientTarget::setBroadcastMessagesLastSeen(providerText("2024-03-04"))));
    const auto sent = server.lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body, QByteArray("2024-03-04"));
    EXPECT_FALSE(sent->hasHeader("Content-Type")); // a raw body names no content type
    const auto error
        = thrownBy<KVBasicError>(p.postAsyncRequest(ClientTarget::setBroadcastMessagesLastSeen(providerText("bad"))));
    ASSERT_TRUE(error);
    // The caller of this form gets no response, so a rejected status has to reach it as an
    // exception with the server's message.
    EXPECT_EQ(error->statusCode(), 409);
    EXPECT_EQ(error->msg(), providerText("Too late"));
}

// ---------------------------------------------------------------- callback form

TEST_F(ProviderTest, CallbackRunsOnTheMainThreadWithoutACallbackQueue)
{
    answerStores(ts::Response::rawJson(R"({"1":"Main"})"));
    std::optional<Stores> value;
    QThread *thread = nullptr;
    int calls = 0;
    // The provider is a temporary that is gone at the end of this statement, so the call must keep
    // whatever it needs until the callback has run.
    provider<EmployeeTarget>().request<Stores>(
        EmployeeTarget::stores(), [&](std::optional<Stores> v, std::exception_ptr e) {
            ++calls;
            value = std::move(v);
            thread = QThread::currentThread();
            EXPECT_FALSE(e);
        });
    ASSERT_TRUE(providerWaitUntil([&] { return calls > 0; }));
    // The wait ends on any count above zero; this line rules out a second call made by then.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, QCoreApplication::instance()->thread());
    EXPECT_EQ(value, (Stores{{providerText("1"), providerText("Main")}}));
}

TEST_F(ProviderTest, CallbackRunsOnTheGivenQueueAndCarriesEachFailureKind)
{
    QThread worker;
    worker.start();
    QObject queue;
    // The worker's event loop must be running for anything queued to this object to be delivered.
    // The object itself does nothing; its thread decides where callbacks run.
    queue.moveToThread(&worker);

    answerStores(ts::Response::error(401, providerText("13"), providerText("Expired")));
    // The JSON breaks off after the colon, so this request passes the status filter and fails in
    // decoding. The stores route fails earlier, in the filter.
    server.addRoute(Method::Get, providerText("/kv/rest/client/info"),
        [](const ts::Request &) { return ts::Response::rawJson("{\"x\":"); });
    const auto employees = provider<EmployeeTarget>(&queue);
    const auto clients = provider<ClientTarget>(&queue);

    // Each callback raises this counter as its last step. Once the main thread reads 2, the plain
    // writes to the pointers and the vector made before it are visible too.
    std::atomic<int> calls{0};
    // Sized in advance, so the callbacks store into existing elements and never grow the vector.
    std::vector<QThread *> threads(2);
    std::exception_ptr unauthorized;
    std::exception_ptr undecodable;
    employees.request<Stores>(EmployeeTarget::stores(), [&](std::optional<Stores> v, std::exception_ptr e) {
        EXPECT_FALSE(v);
        unauthorized = e;
        threads[0] = QThread::currentThread();
        ++calls;
    });
    clients.request<Stores>(ClientTarget::info(), [&](std::optional<Stores> v, std::exception_ptr e) {
        EXPECT_FALSE(v);
        undecodable = e;
        threads[1] = QThread::currentThread();
        ++calls;
    });
    ASSERT_TRUE(providerWaitUntil([&] { return calls.load() == 2; }));
    // Stops the thread before the queue object and the captured locals go out of scope; destroying
    // a running QThread would abort the program.
    worker.quit();
    worker.wait();

    EXPECT_EQ(threads[0], &worker);
    EXPECT_EQ(threads[1], &worker);
    try {
        std::rethrow_exception(unauthorized);
    } catch (const KVBasicError &e) {
        EXPECT_EQ(e.kind(), KVBasicError::Case::unauthorized);
        // This is the error's own number, independent of the "13" that the server sent.
        EXPECT_EQ(e.errorCode(), 20);
    } catch (...) {
        ADD_FAILURE() << "expected KVBasicError";
    }
    EXPECT_THROW(std::rethrow_exception(undecodable), json::DecodingError);
    // Two calls failed but one report is expected: the undecodable body is reported, the 401 is
    // not.
    EXPECT_EQ(reporter->reports.size(), 1u);
}

// ---------------------------------------------------------------- failures before HTTP

quint16 closedPort()
{
    QTcpServer probe;
    // With no port named, the system picks a free one. After the close nothing listens there, so
    // connecting is refused at once instead of running into a timeout.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

TEST_F(ProviderTest, TransportFailureThrowsTheTransportErrorButCallsBackWithTheLayersError)
{
    // Must come before provider(), which copies the pointer into its options.
    shared = std::make_shared<test::FixedSharedData>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())));
    const auto p = provider<EmployeeTarget>();

    // The same refusal is seen in two shapes. Awaiting throws the TransportError itself, whereas
    // the callback form below wraps it in a RequestLayerError of kind `underlying`.
    const auto transport = thrownBy<TransportError>(p.asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(transport);
    EXPECT_EQ(transport->code(), int(QNetworkReply::ConnectionRefusedError));
    // The user reads what the refusal means, not the socket's words for it.
    const QString unreachable = QStringLiteral("The server could not be reached. Check your connection and try again.");
    EXPECT_EQ(transport->localizedDescription(), unreachable);

    std::exception_ptr error;
    bool called = false;
    p.request<Stores>(EmployeeTarget::stores(), [&](std::optional<Stores>, std::exception_ptr e) {
        error = e;
        called = true;
    });
    ASSERT_TRUE(providerWaitUntil([&] { return called; }));
    try {
        std::rethrow_exception(error);
    } catch (const RequestLayerError &e) {
        EXPECT_EQ(e.kind(), RequestLayerError::Kind::underlying);
        ASSERT_TRUE(e.underlyingError());
        EXPECT_EQ(e.underlyingError()->code(), int(QNetworkReply::ConnectionRefusedError));
    } catch (...) {
        ADD_FAILURE() << "expected RequestLayerError";
    }
    // Wrapping must not change the wording: the text found through the exception pointer equals
    // that of the bare transport error.
    EXPECT_EQ(localizedDescription(error), unreachable);
}

TEST_F(ProviderTest, ABuilderWithoutANetworkManagerIsRefused)
{
    // The request layer has no manager of its own to fall back on.
    Provider<EmployeeTarget>::Options options;
    // Only the shared data is set, so the missing session is what the constructor has to refuse.
    // It does so on construction, before a request could meet a null manager.
    options.sharedData = shared;
    EXPECT_THROW((void)Provider<EmployeeTarget>(std::move(options)), std::invalid_argument);
    EXPECT_THROW((void)NetworkService<EmployeeTarget>(NetworkEnvironment{nullptr, shared}), std::invalid_argument);
}

TEST_F(ProviderTest, AManagerThatGoesEndsItsOpenCallsWithAnError)
{
    std::optional<ts::Responder> held; // the answer never comes
    // Keeping the responder leaves the request open on the server, so the client has a call that
    // cannot end by itself.
    server.addAsyncRoute(Method::Get, providerText("/kv/rest/employee/stores"),
        [&held](const ts::Request &, ts::Responder responder) { held.emplace(std::move(responder)); });
    auto owned = std::make_unique<QNetworkAccessManager>();
    Provider<EmployeeTarget>::Options options;
    options.session = owned.get();
    options.sharedData = shared;
    const Provider<EmployeeTarget> p(std::move(options));
    // The outer optional tells "not called yet" from "called with a null exception", which a bare
    // exception_ptr could not.
    std::optional<std::exception_ptr> error;
    p.request<Stores>(EmployeeTarget::stores(), [&](std::optional<Stores>, std::exception_ptr e) { error = e; });
    // Makes sure the request has reached the server. Otherwise the manager might go before there
    // was an open transfer to end.
    ASSERT_TRUE(providerWaitUntil([&] { return held.has_value(); }));

    // Destroys the manager while the provider still points to it. The open call must finish as
    // cancelled, and the provider must notice that its manager is gone.
    owned.reset();
    ASSERT_TRUE(providerWaitUntil([&] { return error.has_value(); })) << "the call ends instead of waiting forever";
    const auto failure = test::errorAs<RequestLayerError>(*error);
    ASSERT_TRUE(failure);
    ASSERT_TRUE(failure->underlyingError());
    EXPECT_EQ(failure->underlyingError()->code(), int(QNetworkReply::OperationCanceledError));
    // Reuses the same provider after its manager's end: the result must be an exception, not an
    // access through a dead pointer.
    EXPECT_THROW((void)test::await(p.asyncRequest(EmployeeTarget::stores())), TransportError)
        << "a later call fails at once";
}

TEST_F(ProviderTest, NoServerAddressFailsBeforeAnythingIsSent)
{
    // A default QUrl is empty, so no request address can be formed from it.
    shared = std::make_shared<test::FixedSharedData>(QUrl());
    const auto error = thrownBy<RequestLayerError>(provider<EmployeeTarget>().asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), RequestLayerError::Kind::requestMapping);
    // The zero count shows that the failure came from building the request, not from a server that
    // turned it down.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ProviderTest, AdjustmentsThatCannotBeEncodedFailTheApprovalInsteadOfSendingNone)
{
    AdjustmentTimeOffDTO broken;
    broken.hours = 8;
    // JSON has no way to write NaN, so this one field makes the whole adjustment impossible to
    // encode.
    broken.startDate = std::numeric_limits<double>::quiet_NaN();
    AdjustmentsTimeOffContainer adjustments;
    adjustments.newAdjustments.push_back(broken);

    // Were the failure swallowed, the approval would go out without its adjustments and still look
    // successful to the caller. Hence the encoding error and, below, the count of zero.
    const auto error = thrownBy<RequestLayerError>(
        provider<TimeOffTarget>().asyncRequest(TimeOffTarget::approvePaidTimeOff(8, providerText("ok"), adjustments)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), RequestLayerError::Kind::encoding);
    EXPECT_EQ(server.requestCount(), 0);
}

// ---------------------------------------------------------------- the wire

TEST_F(ProviderTest, OutsideTextsKeepTheirPlaceInPathAndQuery)
{
    server.addRoute(Method::Get, providerText("kv/rest/auth/token/asc/{user}/{password}"),
        [](const ts::Request &) { return ts::Response::empty(); });
    server.addRoute(Method::Get, providerText("/kv/rest/qtl/library/{id}/view"),
        [](const ts::Request &) { return ts::Response::empty(); });

    // These values hold characters with a meaning in URLs. Left as they are, the slash would add a
    // path segment, the question mark would start the query and the hash would cut off the rest.
    test::await(
        provider<AuthTarget>().asyncRequest(AuthTarget::ascToken(providerText("a/b?c"), providerText("p#w d%"))));
    auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.value(providerText("user")), providerText("a/b?c"));
    EXPECT_EQ(request->params.value(providerText("password")), providerText("p#w d%"));
    // Checked on the encoded path too, since the decoded values alone would not show how they
    // travelled: "a/b?c" becomes "a%2Fb%3Fc", and the space and percent sign of the password
    // become "%20" and "%25".
    EXPECT_EQ(request->encodedPath, QByteArray("/kv/rest/auth/token/asc/a%2Fb%3Fc/p%23w%20d%25"));

    // A segment of dots would climb the path on the server; it is not sent at all.
    const auto refused = thrownBy<RequestLayerError>(
        provider<AuthTarget>().asyncRequest(AuthTarget::ascToken(providerText("jane"), providerText(".."))));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), RequestLayerError::Kind::requestMapping);
    // Still 1, from the first call, so the refused one never reached the server.
    EXPECT_EQ(server.requestCount(), 1);

    test::await(provider<LibraryTarget>().asyncRequest(
        LibraryTarget::attachmentURL(providerText("doc 7"), providerText("k+1&x=é #"))));
    request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.value(providerText("id")), providerText("doc 7"));
    EXPECT_EQ(request->queryValue(u"key"), providerText("k+1&x=é #"));
    // An unescaped "&x=" would have split the key into two items. One item with the full text
    // shows that the ampersand, the equals sign and the plus all survived.
    EXPECT_EQ(request->query.size(), 1);
}

TEST_F(ProviderTest, BodiesCarryTheirContentTypeAndTheBasicHeadersGoOut)
{
    server.addRoute(Method::Post, providerText("/kv/rest/loginDetails/username"),
        [](const ts::Request &) { return ts::Response::empty(); });
    server.addRoute(
        Method::Post, providerText("/kv/rest/auth/pod/v1"), [](const ts::Request &) { return ts::Response::empty(); });

    test::await(provider<RestoreUsernamePasswordTarget>().asyncRequest(
        RestoreUsernamePasswordTarget::forgotLoginUsernameDetails(providerText("a+b@c.d"))));
    auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    EXPECT_EQ(request->formItems(), (QList<ts::QueryItem>{{providerText("email"), providerText("a+b@c.d")}}));
    // These two come from the shared data's basic headers; the target does not have to name them.
    EXPECT_EQ(request->header("Application-Type"), QByteArray("11"));
    EXPECT_EQ(request->header("Version"), QByteArray("1"));

    test::await(provider<AuthTarget>().asyncRequest(AuthTarget::clientPod(providerText("jane"))));
    // Read again after the second call, since `request` still holds the form request.
    request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(request->header("Authorization"), QByteArray("KVBasic amFuZQ==:"));
}

// Setting Accept-Encoding by hand on a QNetworkRequest switches off Qt's own decompression. Passed
// through unchanged, the basic header would leave the decoder with compressed bytes.
TEST_F(ProviderTest, CompressedAnswersAreDecodedAlthoughTheBasicHeadersNameAnEncoding)
{
    // The basic headers carry "Accept-Encoding"; the transfer must still inflate the answer.
    const QByteArray zlib = qCompress(QByteArray(R"({"1":"Main"})")).mid(4); // drop Qt's length prefix
    server.addRoute(Method::Get, providerText("/kv/rest/employee/stores"), [zlib](const ts::Request &) {
        ts::Response response = ts::Response::rawJson(zlib);
        // In HTTP, "deflate" means a zlib stream, which is what qCompress produces after its four
        // length bytes.
        response.setHeader("Content-Encoding", "deflate");
        return response;
    });
    const Stores stores = test::await(provider<EmployeeTarget>().asyncRequest<Stores>(EmployeeTarget::stores()));
    EXPECT_EQ(stores, (Stores{{providerText("1"), providerText("Main")}}));
}

TEST_F(ProviderTest, AStubbedCaseAnswersWithItsSampleDataWithoutTheNetwork)
{
    Provider<AuthTarget>::Options options;
    options.session = &manager;
    options.sharedData = shared;
    // Chosen per target value; here every case is answered from its sample data, though session
    // and server address are valid and could be used.
    options.stubClosure = [](const AuthTarget &) { return StubBehavior::immediate; };
    const Provider<AuthTarget> stubbed(std::move(options));
    const Response pod = test::await(stubbed.asyncRequest(AuthTarget::clientPod(providerText("jane"))));
    EXPECT_EQ(pod.statusCode, 200);
    // The sample depends on the basic headers, so the expected bytes are built from the same set
    // that the shared data returns.
    EXPECT_EQ(pod.data, AuthTarget::clientPod(providerText("jane")).sampleData(test::testBasicHeaders()));
    EXPECT_TRUE(pod.data.contains("\n    \"Version\": \"1\""));
    // A case without sample data still answers, with an empty body.
    EXPECT_TRUE(test::await(stubbed.asyncRequest(AuthTarget::samlCompanies())).data.isEmpty());
    EXPECT_EQ(server.requestCount(), 0);
}

// ---------------------------------------------------------------- in-flight tracking

TEST_F(ProviderTest, IdenticalRequestsInFlightShareOneTransferWhenTracked)
{
    // The delay keeps the first transfer open while the second request starts; an immediate answer
    // could end it before there was anything to share.
    server.addAsyncRoute(Method::Get, providerText("/kv/rest/employee/stores"),
        ts::delayed(150ms, [](const ts::Request &) { return ts::Response::rawJson(R"({"1":"Main"})"); }));

    const auto tracked = provider<EmployeeTarget>(nullptr, true);
    // A QCoro task starts running when it is created, not when it is awaited, so both requests are
    // under way before the first await below.
    auto first = tracked.asyncRequest<Stores>(EmployeeTarget::stores());
    auto second = tracked.asyncRequest<Stores>(EmployeeTarget::stores());
    EXPECT_EQ(test::await(std::move(first)).size(), 1u);
    EXPECT_EQ(test::await(std::move(second)).size(), 1u);
    // Both callers got the full result, yet the server saw a single request.
    EXPECT_EQ(server.requestCount(), 1);

    // Resets the count for the second half, where the same pair without tracking must cause two
    // transfers.
    server.clearRequests();
    const auto untracked = provider<EmployeeTarget>();
    auto third = untracked.asyncRequest(EmployeeTarget::stores());
    auto fourth = untracked.asyncRequest(EmployeeTarget::stores());
    test::await(std::move(third));
    test::await(std::move(fourth));
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(ProviderTest, AwaitingFromAWorkerThreadResumesThere)
{
    answerStores(ts::Response::rawJson(R"({"1":"Main"})"));
    const auto p = provider<EmployeeTarget>();
    QThread worker;
    worker.start();
    // Shared with the coroutine, which outlives the call that starts it.
    struct Seen {
        std::atomic<QThread *> resumedOn{nullptr};
        std::atomic<bool> done{false};
    };
    // Shared ownership keeps these flags alive for the coroutine even if the test returns early on
    // a failed wait.
    const auto seen = std::make_shared<Seen>();
    QObject context;
    context.moveToThread(&worker);
    // The object lives in the worker thread, so the call is queued and runs there. The coroutine
    // is thus started on the worker, the thread it is expected to resume on.
    QMetaObject::invokeMethod(&context, [&p, seen] {
        // The lambda captures nothing and takes its data as parameters. Those are copied into the
        // coroutine frame, while captures would vanish with the temporary lambda at the first
        // suspension.
        [](Provider<EmployeeTarget> provider, std::shared_ptr<Seen> into) -> QCoro::Task<> {
            const Stores stores = co_await provider.asyncRequest<Stores>(EmployeeTarget::stores());
            // Stored before `done`, so a main thread that sees `done` also sees the final thread
            // pointer.
            into->resumedOn = QThread::currentThread();
            // Stays false for an empty result, and is not reached when the request throws; either
            // way the wait below times out and fails the test.
            into->done = !stores.empty();
        }(p, seen);
    });
    ASSERT_TRUE(providerWaitUntil([&] { return seen->done.load(); }));
    worker.quit();
    worker.wait();
    EXPECT_EQ(seen->resumedOn.load(), &worker);
}

} // namespace
