/*
 * Drives the login traces from creation to the JSON line they leave in a temporary file. The
 * service reads the session on each call, so a test changes the fake's fields and then asks for a
 * trace; finish() runs the metric through its steps and parses the last line written. A trace is
 * given only when the session's base URL is the production server, and it may still carry no
 * metric if the monitor refuses one. Two tables cover the payload size taken from the response
 * headers and the attributes taken from the session.
 */
#include "mobilecore/network/response.h"
#include "mobilecore/util/jsonlinesperformancemonitor.h"
#include "mobilecore/util/performancetraceservice.h"
#include "mobilecore/util/tracesession.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
using namespace Qt::Literals::StringLiterals;
namespace {

const QString production = QStringLiteral("https://api.kelvaro.example");

// Session whose answers are public fields, so that a test can change them while the service holds
// the same object. By default it points at the production server and has no user, client or pod,
// which is the signed-out state.
class FakeTraceSession final : public TraceSession {
public:
    [[nodiscard]] std::optional<QUrl> baseURL() const override { return base; }
    [[nodiscard]] std::optional<QString> clientPod() const override { return pod; }
    [[nodiscard]] std::optional<std::int64_t> clientID() const override { return client; }
    [[nodiscard]] std::optional<std::int64_t> userID() const override { return user; }
    [[nodiscard]] std::optional<QString> username() const override { return name; }
    [[nodiscard]] std::optional<QString> idmUsername() const override { return idmName; }

    std::optional<QUrl> base = QUrl(production + QStringLiteral("/"));
    std::optional<QString> pod;
    std::optional<std::int64_t> client;
    std::optional<std::int64_t> user;
    std::optional<QString> name;
    std::optional<QString> idmName;
};

// Monitor that hands out no metric, to show that a trace works without one.
class RefusingMonitor final : public PerformanceMonitor {
public:
    std::shared_ptr<HttpMetric> httpMetric(const QUrl &, const QString &) override { return nullptr; }
};

class PerformanceTraceTest : public testing::Test {
protected:
    PerformanceTraceTest()
        : session(std::make_shared<FakeTraceSession>())
        , monitor(
              std::make_shared<JsonLinesPerformanceMonitor>(QDir(dir.path()).filePath(QStringLiteral("perf.jsonl"))))
        , service(session, monitor, production)
    {
    }

    /** Runs the metric the way the login service does and returns the line it left. */
    QJsonObject finish(PerformanceMetrtic &trace, const Response &response)
    {
        // Needs a trace with a metric, as the pointer is used unchecked. The response and the
        // attributes are set between start and stop, and the file is read only after stop.
        trace.metric()->start();
        trace.setupResponse(response);
        trace.setupCustomParameters();
        trace.metric()->stop();
        QFile file(monitor->path());
        // An unreadable file gives an empty object, so the caller's checks on its fields fail
        // instead of the helper.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The file ends with a newline, so the last piece of the split is empty and the line
        // wanted is the one before it: "a\nb\n" splits into three pieces and index 1 is "b". For
        // an empty file the index is -1, for which value() returns an empty array and the result
        // is an empty object.
        const QList<QByteArray> all = file.readAll().split('\n');
        return QJsonDocument::fromJson(all.value(all.size() - 2)).object();
    }

    static Response response(int status, QList<QPair<QByteArray, QByteArray>> headers)
    {
        Response r;
        r.statusCode = status;
        r.headers = std::move(headers);
        return r;
    }

    // Declared before the monitor because the constructor builds the monitor's path from it.
    // Members are destroyed in reverse order, so the directory also outlives the fixture's own
    // hold on the monitor.
    QTemporaryDir dir;
    std::shared_ptr<FakeTraceSession> session;
    std::shared_ptr<JsonLinesPerformanceMonitor> monitor;
    PerformanceTraceService service;
};

TEST_F(PerformanceTraceTest, BothLoginCallsAreTracedAgainstTheProductionServer)
{
    auto creds = service.createAuthWithCredsCustomNetworkRequestTrace();
    ASSERT_TRUE(creds);
    const QJsonObject line = finish(*creds, response(200, {}));
    EXPECT_EQ(line.value(QStringLiteral("url")).toString(), production + QStringLiteral("/kv/rest/auth/v1"));
    EXPECT_EQ(line.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));

    session->base = QUrl(production); // no trailing slash: the component is still its own path segment
    auto token = service.createAuthWithTokenCustomNetworkRequestTrace();
    ASSERT_TRUE(token);
    // The file now holds two lines; finish() takes the later one, which belongs to this trace.
    EXPECT_EQ(finish(*token, response(200, {})).value(QStringLiteral("url")).toString(),
        production + QStringLiteral("/kv/rest/auth/v1/jwt"));
}

TEST_F(PerformanceTraceTest, OtherServersAndRefusingClientsGiveNoMetric)
{
    // Another server, and below a session with no base URL, give no trace object at all, unlike
    // the refusing monitor further down.
    session->base = QUrl(QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_FALSE(service.createAuthWithCredsCustomNetworkRequestTrace());
    EXPECT_FALSE(service.createAuthWithTokenCustomNetworkRequestTrace());
    session->base.reset();
    EXPECT_FALSE(service.createAuthWithCredsCustomNetworkRequestTrace());

    session->base = QUrl(production + QStringLiteral("/"));
    PerformanceTraceService refused(session, std::make_shared<RefusingMonitor>(), production);
    auto trace = refused.createAuthWithCredsCustomNetworkRequestTrace();
    ASSERT_TRUE(trace);
    // The production check passed, so the trace exists and only its metric is null. Callers
    // therefore have two things to test: the trace, and metric() before starting it.
    EXPECT_EQ(trace->metric(), nullptr);
    trace->setupResponse(response(200, {{"Content-Length", "5"}})); // does nothing, does not crash
    trace->setupCustomParameters();
}

// A header list and the size it should yield; no size means that the key must be missing from the
// line, not zero.
struct LengthCase {
    const char *name;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<qint64> size;
};

class PerformanceTraceLength : public PerformanceTraceTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(PerformanceTraceLength, SizeOnlyFromAWholeNumberAndCodeAlways)
{
    auto trace = service.createAuthWithCredsCustomNetworkRequestTrace();
    ASSERT_TRUE(trace);
    const QJsonObject line = finish(*trace, response(201, GetParam().headers));
    // The status code is recorded even when the length header is missing or unusable.
    EXPECT_EQ(line.value(QStringLiteral("responseCode")).toInt(), 201);
    // Read as a 64-bit integer, because the largest case does not fit an int and a double could
    // not hold it exactly.
    if (GetParam().size)
        EXPECT_EQ(line.value(QStringLiteral("responsePayloadSize")).toInteger(), *GetParam().size);
    else
        EXPECT_FALSE(line.contains(QStringLiteral("responsePayloadSize")));
}

// Only a complete number within the signed 64-bit range counts. A leading plus is accepted, so
// "+7" gives 7, while "51a" is rejected whole instead of being cut to 51. The overflow case is
// exactly one above the largest. The header name is matched with its case, so "content-length"
// gives no size.
INSTANTIATE_TEST_SUITE_P(ContentLength, PerformanceTraceLength,
    testing::Values(LengthCase{"digits", {{"Content-Length", "512"}}, 512},
        LengthCase{"plus_sign", {{"Content-Length", "+7"}}, 7}, LengthCase{"missing", {}, std::nullopt},
        LengthCase{"empty", {{"Content-Length", ""}}, std::nullopt},
        LengthCase{"letter", {{"Content-Length", "51a"}}, std::nullopt},
        LengthCase{"sign_only", {{"Content-Length", "-"}}, std::nullopt},
        LengthCase{"overflow", {{"Content-Length", "9223372036854775808"}}, std::nullopt},
        LengthCase{"largest", {{"Content-Length", "9223372036854775807"}}, std::numeric_limits<qint64>::max()},
        LengthCase{"other_case_name", {{"content-length", "512"}}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Session values and the complete set of attributes they should produce. An empty optional stands
// for a value the session does not have.
struct AttributeCase {
    const char *name;
    std::optional<QString> pod;
    std::optional<QString> username;
    std::optional<QString> idmUsername;
    std::optional<std::int64_t> clientId;
    std::optional<std::int64_t> userId;
    QJsonObject expected;
};

class PerformanceTraceAttributes : public PerformanceTraceTest, public testing::WithParamInterface<AttributeCase> {};

TEST_P(PerformanceTraceAttributes, ComeFromTheSessionOrReadNA)
{
    const auto &c = GetParam();
    // Set before the trace is created, so the outcome does not hang on whether a value is read at
    // creation or in setupCustomParameters().
    session->pod = c.pod;
    session->name = c.username;
    session->idmName = c.idmUsername;
    session->client = c.clientId;
    session->user = c.userId;
    auto trace = service.createAuthWithCredsCustomNetworkRequestTrace();
    ASSERT_TRUE(trace);
    // Compares the whole object, so an additional attribute fails the test just as a wrong one
    // does.
    EXPECT_EQ(finish(*trace, response(200, {})).value(QStringLiteral("attributes")).toObject(), c.expected);
}

const QString na = QStringLiteral("N/A");

// Ids are written as strings, so client 12 becomes "12". The user name falls back from username to
// idmUsername and then to N/A: with "jdoe" and "jane@idm" both present, "jdoe" is used.
INSTANTIATE_TEST_SUITE_P(Session, PerformanceTraceAttributes,
    testing::Values(AttributeCase{"signed_out", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        QJsonObject{{u"clientPod"_s, na}, {u"userName"_s, na}, {u"clientId"_s, na}, {u"userId"_s, na}}},
        AttributeCase{"identity_management_user", u"pod-3"_s, std::nullopt, u"jane@idm"_s, 12, 345,
            QJsonObject{{u"clientPod"_s, u"pod-3"_s}, {u"userName"_s, u"jane@idm"_s}, {u"clientId"_s, u"12"_s},
                {u"userId"_s, u"345"_s}}},
        AttributeCase{"keychain_user_wins", u"pod-1"_s, u"jdoe"_s, u"jane@idm"_s, 1, 2,
            QJsonObject{{u"clientPod"_s, u"pod-1"_s}, {u"userName"_s, u"jdoe"_s}, {u"clientId"_s, u"1"_s},
                {u"userId"_s, u"2"_s}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
