#pragma once

// One row of a service's call table: the call, what the server must receive and the status it answers.

#include "olderroadharness.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>

namespace kv::test {

struct ServiceCallCase {
    using Call = std::function<QCoro::Task<RawAnswer>(const KVWebServiceContext &)>;

    ServiceCallCase(const char *name, Call call, QByteArray method, QByteArray encodedPath,
        QByteArray encodedQuery = {}, std::map<QByteArray, QByteArray> headers = {}, QList<QByteArray> absent = {},
        std::optional<QByteArray> body = std::nullopt, int status = 200)
        : name(name)
        , call(std::move(call))
        , method(std::move(method))
        , encodedPath(std::move(encodedPath))
        , encodedQuery(std::move(encodedQuery))
        , headers(std::move(headers))
        , absent(std::move(absent))
        , body(std::move(body))
        , status(status)
    {
    }

    const char *name;
    Call call;
    QByteArray method;
    /** The path as sent (percent-encoded) and the query as sent. */
    QByteArray encodedPath;
    QByteArray encodedQuery;
    /** Headers that must arrive with exactly these values. */
    std::map<QByteArray, QByteArray> headers;
    /** Headers that must not arrive. */
    QList<QByteArray> absent;
    /** The body that must arrive; none: not checked. */
    std::optional<QByteArray> body;
    int status = 200;

    friend void PrintTo(const ServiceCallCase &c, std::ostream *os) { *os << c.name; }
};

/** Runs a row for a signed-in ann.ng and checks the request and the answer. */
inline void runServiceCall(OlderRoadHarness &h, const ServiceCallCase &c)
{
    h.signIn();
    const RawAnswer answer = await(c.call(h.context));
    ASSERT_FALSE(answer.error) << c.name;
    ASSERT_TRUE(answer.response) << c.name;
    ASSERT_EQ(h.server.requestCount(), 1) << c.name;
    const testserver::Request sent = *h.server.lastRequest();
    EXPECT_EQ(answer.response->statusCode, c.status)
        << c.name << ": " << answer.data.value_or(QByteArray()).constData();
    EXPECT_EQ(sent.method, c.method) << c.name;
    EXPECT_EQ(sent.encodedPath, c.encodedPath) << c.name;
    EXPECT_EQ(sent.encodedQuery, c.encodedQuery) << c.name;
    for (const auto &[name, value] : c.headers)
        EXPECT_EQ(sent.header(name), value) << c.name << ": " << name.constData();
    for (const QByteArray &name : c.absent)
        EXPECT_FALSE(sent.hasHeader(name)) << c.name << ": " << name.constData();
    if (c.body) {
        EXPECT_EQ(sent.body, *c.body) << c.name;
    }
}

/** The session headers of the older road for ann.ng (the token is checked by the protected route). */
inline std::map<QByteArray, QByteArray> olderSession(std::map<QByteArray, QByteArray> more = {})
{
    // A call's own content type replaces the session's.
    bool ownContentType = false;
    for (const auto &entry : more)
        ownContentType = ownContentType || entry.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
    if (!ownContentType)
        more.emplace("Content-type", "text/xml");
    more.emplace("Client-Pod", "pod-7");
    return more;
}

} // namespace kv::test
