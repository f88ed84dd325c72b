#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kv::testserver {

/** The HTTP methods a route can answer. */
enum class Method { Get, Post, Put, Patch, Delete, Head, Options };

/** The method as written on the wire ("GET", "POST", ...). */
[[nodiscard]] QByteArray methodName(Method method);

using QueryItem = std::pair<QString, QString>;
using HeaderField = std::pair<QByteArray, QByteArray>;

/**
 * One request as the server received it. Handlers get it, and the server keeps a copy of every
 * request for the test's assertions.
 */
struct Request {
    /** The method as sent ("GET"). */
    QByteArray method;
    /** The path with every segment percent-decoded ("/kv/rest/shifts/12"). */
    QString path;
    /** The path and the query in their percent-encoded wire form, for checking how the client encoded them. */
    QByteArray encodedPath;
    QByteArray encodedQuery;
    /** The path split at "/" (after the leading one), each segment decoded on its own. */
    QStringList segments;
    /** Values of the matched route's `{name}` placeholders. */
    QHash<QString, QString> params;
    /** Query items in the order sent, percent-decoded ("+" stays "+"). */
    QList<QueryItem> query;
    /** Header fields in the order sent, names as sent. */
    QList<HeaderField> headers;
    QByteArray body;
    /** The user of the token that opened a protected route; empty on open routes. */
    QString user;

    /** First value of a header, names compared without case; empty when the header is missing. */
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    [[nodiscard]] QList<QByteArray> headerValues(QByteArrayView name) const;

    /** First value of a query item; none when the item is missing. */
    [[nodiscard]] std::optional<QString> queryValue(QStringView name) const;
    [[nodiscard]] QStringList queryValues(QStringView name) const;

    /** Value of a route placeholder; empty when the route has no such placeholder. */
    [[nodiscard]] QString param(const QString &name) const;

    /** The body read as an "application/x-www-form-urlencoded" form ("+" is a blank there). */
    [[nodiscard]] QList<QueryItem> formItems() const;
};

/** Splits an encoded query or form text into decoded items, in order. */
[[nodiscard]] QList<QueryItem> decodeQueryItems(QByteArrayView encoded, bool plusIsSpace);

} // namespace kv::testserver
