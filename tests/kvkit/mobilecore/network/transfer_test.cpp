// The transfer rules of every server call, over real HTTP against the loopback server as a hostile
// server would play it: redirects to another port or host (nothing of the credentials may arrive
// there), servers that stay silent or drip their answer, answers past the size cap, and answers that
// cannot be decompressed.

#include "networktestsupport.h"

#include "dto/coding/json.h"
#include "mobilecore/network/authinjectorplugin.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "testserver/testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <brotli/encode.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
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

// The gzip form of `body`, as a server sends it with "Content-Encoding: gzip".
QByteArray gzipped(const QByteArray &body)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(body.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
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
                AuthTarget::auth(transferText("pod-7"), transferText("ann.ng"), password, StoreId(4021)));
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

// ---------------------------------------------------------------- answer headers

struct HeaderCase {
    const char *name;
    int fields;
    int fieldSize;
    bool refused;
};

void PrintTo(const HeaderCase &c, std::ostream *os)
{
    *os << c.name;
}

class HugeHeaders : public TransferTest, public testing::WithParamInterface<HeaderCase> {};

// A megabyte of headers, sent at once, is refused as soon as it has arrived, with an error that says
// why, rather than at the time-out; headers of a sane size pass.
TEST_P(HugeHeaders, AreRefusedOnArrivalNotAtTheTimeOut)
{
    const HeaderCase &c = GetParam();
    setTransferLimits(manager, {90s, TransferLimits{}.maxBodyBytes});
    server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"), [c](const ts::Request &) {
        ts::Response response = ts::Response::rawJson(R"({"1":"Main"})");
        for (int i = 0; i < c.fields; ++i)
            response.setHeader("X-Padding-" + QByteArray::number(i), QByteArray(c.fieldSize, 'a'));
        return response;
    });
    const auto p = provider<EmployeeTarget>();
    if (!c.refused) {
        EXPECT_EQ(test::await(p.asyncRequest<Stores>(EmployeeTarget::stores())),
            (Stores{{transferText("1"), transferText("Main")}}));
        return;
    }
    const auto error = thrownBy<TransportError>(p.asyncRequest(EmployeeTarget::stores()));
    ASSERT_TRUE(error) << "the answer was taken";
    EXPECT_FALSE(error->isTimedOut()) << "ended by the time-out, not refused";
    EXPECT_EQ(error->code(), int(QNetworkReply::ProtocolFailure));
    EXPECT_TRUE(error->message().contains(transferText("headers are too many or too large")))
        << error->message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(HostileServer, HugeHeaders,
    testing::Values(HeaderCase{"oneMegabyteField", 1, 1 << 20, true}, HeaderCase{"fourThousandFields", 4096, 250, true},
        HeaderCase{"eightyKilobytesInFortyFields", 40, 2000, true}, HeaderCase{"fortyKilobytesPass", 40, 1000, false}),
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

struct CompressedCase {
    const char *name;
    std::function<QByteArray(const QByteArray &)> body; ///< what is sent for the gzip of the answer
};

void PrintTo(const CompressedCase &c, std::ostream *os)
{
    *os << c.name;
}

class DamagedCompression : public TransferTest, public testing::WithParamInterface<CompressedCase> {};

// The cut body is served whole with its own length, so that only the compressed stream shows the loss.
TEST_P(DamagedCompression, IsATransportErrorThatSaysSoOnEveryRoad)
{
    QByteArray stores = R"({"1":")";
    for (int i = 0; stores.size() < 100000; ++i)
        stores += QByteArray::number(i * 7919 % 100003) + ' ';
    stores += R"("})";
    const QByteArray sent = GetParam().body(gzipped(stores));
    server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"), [sent](const ts::Request &) {
        ts::Response response = ts::Response::rawJson(sent);
        response.setHeader("Content-Encoding", "gzip");
        return response;
    });

    const auto p = provider<EmployeeTarget>();
    for (const bool raw : {false, true}) {
        const auto error = raw ? thrownBy<TransportError>(p.asyncRequestWithoutFilterResponse(EmployeeTarget::stores()))
                               : thrownBy<TransportError>(p.asyncRequest<Stores>(EmployeeTarget::stores()));
        ASSERT_TRUE(error) << "a damaged compressed answer passed as success (raw: " << raw << ")";
        EXPECT_NE(error->code(), int(QNetworkReply::NoError));
        EXPECT_TRUE(error->message().contains(transferText("cut short or damaged"))) << error->message().toStdString();
    }

    QNetworkRequest request(server.url(transferText("/kv/rest/employee/stores")));
    const TransferResult direct = test::await(guardedTransfer(&manager, request, "GET", {}, RedirectRule::sameOrigin));
    EXPECT_FALSE(direct.response) << "the partial body was handed over";
    ASSERT_TRUE(direct.error);
}

INSTANTIATE_TEST_SUITE_P(HostileServer, DamagedCompression,
    testing::Values(CompressedCase{"cutInTheMiddle", [](const QByteArray &z) { return z.left(z.size() * 2 / 5); }},
        CompressedCase{"cutBeforeTheTrailer", [](const QByteArray &z) { return z.chopped(4); }},
        CompressedCase{"flippedByteInTheMiddle",
            [](const QByteArray &z) {
                QByteArray damaged = z;
                damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
                return damaged;
            }},
        CompressedCase{"garbageAfterTheEnd", [](const QByteArray &z) { return z + "trailing"; }}),
    [](const auto &info) { return std::string(info.param.name); });

QByteArray brotlied(const QByteArray &body)
{
    std::size_t size = BrotliEncoderMaxCompressedSize(std::size_t(body.size()));
    QByteArray out(qsizetype(size), '\0');
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
        std::size_t(body.size()), reinterpret_cast<const std::uint8_t *>(body.constData()), &size,
        reinterpret_cast<std::uint8_t *>(out.data())));
    out.resize(qsizetype(size));
    return out;
}

QByteArray zstded(const QByteArray &body)
{
    QByteArray out(qsizetype(ZSTD_compressBound(std::size_t(body.size()))), '\0');
    const std::size_t size
        = ZSTD_compress(out.data(), std::size_t(out.size()), body.constData(), std::size_t(body.size()), 3);
    EXPECT_FALSE(ZSTD_isError(size));
    out.resize(qsizetype(size));
    return out;
}

struct EncodingCase {
    const char *name;
    std::function<QByteArray(const QByteArray &)> encode;
};

// Every encoding a call may ask for reads whole, and the same stream cut short is refused, whichever
// the encoding: none of them is handed over half read.
TEST_F(TransferTest, EveryEncodingAskedForReadsWholeAndRefusesACutStream)
{
    QByteArray stores = R"({"1":")";
    for (int i = 0; stores.size() < 200000; ++i)
        stores += QByteArray::number(i * 7919 % 100003) + ' ';
    stores += R"("})";
    const auto p = provider<EmployeeTarget>();
    for (const EncodingCase &c : {EncodingCase{"gzip", gzipped},
             EncodingCase{"deflate", [](const QByteArray &b) { return qCompress(b, 9).mid(4); }},
             EncodingCase{"br", brotlied}, EncodingCase{"zstd", zstded}}) {
        const QByteArray whole = c.encode(stores);
        for (const bool cut : {false, true}) {
            const QByteArray body = cut ? whole.left(whole.size() / 2) : whole;
            server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"), [body, c](const ts::Request &) {
                ts::Response response = ts::Response::rawJson(body);
                response.setHeader("Content-Encoding", c.name);
                return response;
            });
            if (!cut) {
                const auto answer = test::await(p.asyncRequest<Stores>(EmployeeTarget::stores()));
                EXPECT_EQ(answer.at(transferText("1")).size(), stores.size() - 8) << c.name;
                continue;
            }
            const auto error = thrownBy<TransportError>(p.asyncRequestWithoutFilterResponse(EmployeeTarget::stores()));
            ASSERT_TRUE(error) << c.name << ": a stream cut short passed as success";
            EXPECT_TRUE(error->message().contains(transferText("cut short or damaged")))
                << error->message().toStdString();
        }
    }
}

// The encodings the server is offered: the basic headers' own list as it is, and for a call naming none,
// the list Qt itself would send.
TEST_F(TransferTest, TheEncodingsOfferedAreTheCallersOrQtsOwn)
{
    server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"),
        [](const ts::Request &) { return ts::Response::rawJson("{}"); });
    test::await(provider<EmployeeTarget>().asyncRequest(EmployeeTarget::stores()));
    auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Accept-Encoding"), QByteArray("gzip, deflate, br"));

    const TransferResult plain = test::await(guardedTransfer(&manager,
        QNetworkRequest(server.url(transferText("/kv/rest/employee/stores"))), "GET", {}, RedirectRule::sameOrigin));
    ASSERT_TRUE(plain.response);
    request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Accept-Encoding"), QByteArray("zstd, br, gzip, deflate"));
}

// ---------------------------------------------------------------- a body sent from a file

// An upload read from its file while it is sent: the server gets the file's bytes, also at the target of a
// redirect that keeps the body; a file that cannot be opened sends nothing.
TEST_F(TransferTest, AFileBodyArrivesAsItIsAlsoAfterARedirectThatKeepsItAndAMissingFileSendsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray content;
    for (int i = 0; i < 3'000'000; ++i)
        content.append(char(i * 7 % 253));
    QFile file(folder.filePath(transferText("upload")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    server.addRoute(Method::Post, transferText("/kv/upload/first"),
        [](const ts::Request &) { return ts::Response(307).setHeader("Location", "/kv/upload/kept"); });
    server.addRoute(Method::Post, transferText("/kv/upload/kept"),
        [](const ts::Request &request) { return ts::Response::rawJson(QByteArray::number(request.body.size())); });
    QNetworkRequest request(server.url(transferText("/kv/upload/first")));
    const TransferResult sent
        = test::await(guardedFileTransfer(&manager, request, "POST", file.fileName(), RedirectRule::sameOrigin));
    ASSERT_TRUE(sent.response);
    EXPECT_EQ(sent.response->statusCode, 200);
    const auto last = server.lastRequest();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->path, transferText("/kv/upload/kept"));
    EXPECT_TRUE(last->body == content) << "the file's bytes, whole, at the redirect's target";
    EXPECT_EQ(last->header("Content-Length"), QByteArray::number(content.size()));

    server.clearRequests();
    const TransferResult missing = test::await(guardedFileTransfer(
        &manager, request, "POST", folder.filePath(transferText("gone")), RedirectRule::sameOrigin));
    EXPECT_FALSE(missing.response);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(server.requestCount(), 0);
}

// ---------------------------------------------------------------- numbers past 64 bits

} // namespace

/** A small answer with an integer and a number field, read over the request layer. Outside the anonymous
 * namespace: the request layer's decoding coroutine holds it in its frame. */
struct TransferReading {
    std::int64_t storeId{};
    double amount{};
    static const json::Fields<TransferReading> &jsonFields()
    {
        static const json::Fields<TransferReading> fields("TransferReading",
            {json::required("storeId", &TransferReading::storeId), json::required("amount", &TransferReading::amount)});
        return fields;
    }
};

namespace {

TEST_F(TransferTest, AnIntegerPastSixtyFourBitsFailsOnlyTheFieldThatCannotHoldIt)
{
    const auto answer = [this](QByteArray body) {
        server.addRoute(Method::Get, transferText("/kv/rest/employee/stores"),
            [body](const ts::Request &) { return ts::Response::rawJson(body); });
    };
    const auto p = provider<EmployeeTarget>();

    // Elsewhere in the answer, and in a number field: the answer reads.
    answer(R"({"storeId": 7, "amount": 123456789012345678901234567890, "ignored": [-99999999999999999999, "1e999",)"
           R"( "18446744073709551616", 18446744073709551615, -9223372036854775808]})");
    const auto reading = test::await(p.asyncRequest<TransferReading>(EmployeeTarget::stores()));
    EXPECT_EQ(reading.storeId, 7);
    EXPECT_DOUBLE_EQ(reading.amount, 1.2345678901234568e29);

    // In an integer field: the error names the field, not the answer's syntax.
    answer(R"({"storeId": 123456789012345678901234567890, "amount": 1})");
    const auto error = thrownBy<json::DecodingError>(p.asyncRequest<TransferReading>(EmployeeTarget::stores()));
    ASSERT_TRUE(error) << "an integer field took a value past its range";
    ASSERT_FALSE(error->codingPath().isEmpty()) << error->what();
    EXPECT_EQ(error->codingPath().last().key, transferText("storeId")) << error->what();
    EXPECT_FALSE(QString::fromUtf8(error->what()).contains(transferText("not valid JSON"))) << error->what();

    // A text that is not JSON still is not.
    answer(R"({"storeId": 7, "amount": 1234567890123456789012345678901234567890x})");
    const auto broken = thrownBy<json::DecodingError>(p.asyncRequest<TransferReading>(EmployeeTarget::stores()));
    ASSERT_TRUE(broken);
    EXPECT_TRUE(QString::fromUtf8(broken->what()).contains(transferText("not valid JSON"))) << broken->what();
}

} // namespace
