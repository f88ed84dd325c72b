/*
 * Looks up values in a received request and decodes query and form text. Headers and query items
 * are ordered lists, not maps, so repeated names survive: the single lookups return the first
 * match, the plural ones return all matches in order. Header names are compared without case,
 * query names exactly.
 */
#include "testserver/request.h"

#include <algorithm>

namespace kv::testserver {

QByteArray methodName(Method method)
{
    switch (method) {
    case Method::Get:
        return QByteArrayLiteral("GET");
    case Method::Post:
        return QByteArrayLiteral("POST");
    case Method::Put:
        return QByteArrayLiteral("PUT");
    case Method::Patch:
        return QByteArrayLiteral("PATCH");
    case Method::Delete:
        return QByteArrayLiteral("DELETE");
    case Method::Head:
        return QByteArrayLiteral("HEAD");
    case Method::Options:
        return QByteArrayLiteral("OPTIONS");
    }
    return {};
}

QByteArray Request::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // A header sent with an empty value gives the same result; hasHeader tells the two apart.
    return {};
}

bool Request::hasHeader(QByteArrayView name) const
{
    return std::any_of(headers.cbegin(), headers.cend(),
        [name](const HeaderField &field) { return field.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QList<QByteArray> Request::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

std::optional<QString> Request::queryValue(QStringView name) const
{
    for (const auto &[key, value] : query) {
        if (key == name)
            return value;
    }
    // Unlike an item that is present but empty, such as "a=", which yields an empty string.
    return std::nullopt;
}

QStringList Request::queryValues(QStringView name) const
{
    QStringList values;
    for (const auto &[key, value] : query) {
        if (key == name)
            values.append(value);
    }
    return values;
}

QString Request::param(const QString &name) const
{
    return params.value(name);
}

QList<QueryItem> Request::formItems() const
{
    // The body is decoded whatever its Content-Type says.
    return decodeQueryItems(body, true);
}

QList<QueryItem> decodeQueryItems(QByteArrayView encoded, bool plusIsSpace)
{
    const auto decode = [plusIsSpace](QByteArrayView part) {
        QByteArray bytes = part.toByteArray();
        // Must come before percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes
        // "a b+c".
        if (plusIsSpace)
            bytes.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
    };
    QList<QueryItem> items;
    // Splitting comes before decoding, so a "%26" stays inside its value instead of starting a new
    // item.
    const QList<QByteArray> pieces = encoded.toByteArray().split('&');
    for (const QByteArray &piece : pieces) {
        // Doubled or trailing separators add no items: "a=1&&b=2&" gives two.
        if (piece.isEmpty())
            continue;
        // Only the first "=" separates: "a=b=c" gives "a" and "b=c", and a bare "a" gets a null
        // value.
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0)
            items.append({decode(piece), QString()});
        else
            items.append({decode(piece.first(equals)), decode(piece.sliced(equals + 1))});
    }
    return items;
}

} // namespace kv::testserver
