/*
 * Builds the answers that routes return and keeps their status and header fields well formed. The
 * named builders differ in how they make the body and which content type they pass; they end in
 * the one constructor, which checks the status and stores the type through setHeader. Fields stay
 * in the order they were added, and look-ups by name ignore case.
 */
#include "testserver/response.h"

#include "testserver/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The colon is refused in the name only, because it ends the name on the wire; a value such as
// "a:b" passes.
void checkFieldText(const QByteArray &name, const QByteArray &value)
{
    // A line break would end the header block early and let the rest pose as body.
    if (name.isEmpty() || name.contains('\r') || name.contains('\n') || name.contains(':') || value.contains('\r')
        || value.contains('\n'))
        throw std::invalid_argument("header field with an empty name or a line break");
}

QByteArray encodeJson(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only objects and arrays: write the scalar inside one and strip it.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the outer brackets: the string hi is written as ["hi"] and comes out as "hi" with its
    // quotes, and [null] as null.
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

Response::Response(int status, QByteArray body, const QByteArray &contentType)
    : m_status(status), m_body(std::move(body))
{
    if (status < 100 || status > 999)
        throw std::invalid_argument("HTTP status outside 100 to 999");
    // An empty type adds no field, which is how empty() stays without one.
    if (!contentType.isEmpty())
        setHeader(QByteArrayLiteral("Content-Type"), contentType);
}

Response Response::json(const QJsonValue &value, int status)
{
    return Response(status, encodeJson(value), QByteArrayLiteral("application/json"));
}

Response Response::rawJson(QByteArray body, int status)
{
    return Response(status, std::move(body), QByteArrayLiteral("application/json"));
}

Response Response::empty(int status)
{
    return Response(status);
}

Response Response::text(const QString &text, int status)
{
    return Response(status, text.toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"));
}

Response Response::xml(QByteArray body, int status)
{
    return Response(status, std::move(body), QByteArrayLiteral("text/xml; charset=utf-8"));
}

Response Response::html(QByteArray body, int status)
{
    return Response(status, std::move(body), QByteArrayLiteral("text/html; charset=utf-8"));
}

Response Response::error(
    int status, const QString &errorCode, const QString &message, const std::optional<QString> &redirectUrl)
{
    QJsonObject body{{u"errorCode"_s, errorCode}, {u"error"_s, message}};
    // Presence counts, not content: a URL that is given but empty is still written.
    if (redirectUrl)
        body.insert(u"redirectUrl"_s, *redirectUrl);
    return json(body, status);
}

Response Response::fixture(const QString &name, int status)
{
    // The qualifier is needed, since the bare name would find this static method instead.
    std::optional<QByteArray> bytes = testserver::fixture(name);
    if (!bytes)
        return error(500, u"FIXTURE_MISSING"_s, u"The test server has no fixture \""_s + name + u"\""_s);
    return Response(status, std::move(*bytes), fixtureContentType(name));
}

Response &Response::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Runs before the removal, so a throw leaves the old fields in place.
    checkFieldText(name, value);
    m_headers.removeIf(
        [&name](const HeaderField &field) { return field.first.compare(name, Qt::CaseInsensitive) == 0; });
    m_headers.append({name, value});
    return *this;
}

Response &Response::addHeader(const QByteArray &name, const QByteArray &value)
{
    checkFieldText(name, value);
    m_headers.append({name, value});
    return *this;
}

QByteArray Response::header(QByteArrayView name) const
{
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // A missing field and one stored with an empty value both read as empty here.
    return {};
}

} // namespace kv::testserver
