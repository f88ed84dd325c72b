/*
 * Turns an endpoint into a request: it checks the server address and the path, joins the two,
 * encodes the query and fills body and headers by body kind. An unusable address or path is thrown
 * as a request mapping error, so no request is returned for it. Query and form body share one
 * encoder.
 */
#include "mobilecore/network/endpoint.h"

#include "mobilecore/network/requestlayererror.h"

namespace kv {

namespace {

bool hasHeader(const HttpHeaders &headers, QLatin1String name)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void addContentType(std::optional<HttpHeaders> &headers, const QString &contentType)
{
    // Absent headers become a map only here, for form and json bodies; otherwise they stay absent,
    // and AuthInjectorPlugin::prepare adds no session headers to such a request.
    if (!headers)
        headers.emplace();
    // HTTP header names ignore case, so a caller's "content-type" is kept and no second one is
    // added.
    if (!hasHeader(*headers, QLatin1String("Content-Type")))
        headers->insert(QStringLiteral("Content-Type"), contentType);
}

QByteArray encodeQueryPart(const QString &text)
{
    // Everything but the unreserved characters and "/" "?" is escaped, so "&",
    // "=", "+" and "#" inside a value cannot change the query's structure.
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("/?"));
}

// A segment that reads "." or ".." once decoded would climb the path on the
// server, and QUrl always decodes "%2E", so such a request cannot be sent safely.
bool hasDotSegment(const QString &encodedPath)
{
    const auto segments = QStringView(encodedPath).split(u'/');
    for (const auto &segment : segments) {
        if (segment.isEmpty())
            continue;
        const QString decoded = QUrl::fromPercentEncoding(segment.toLatin1());
        if (decoded == QLatin1String(".") || decoded == QLatin1String(".."))
            return true;
    }
    return false;
}

} // namespace

// The name "q" with the value "a&b=c" gives "q=a%26b%3Dc"; a space becomes %20, not +, in form
// bodies as well.
QByteArray percentEncodedPairs(const QueryItems &items)
{
    QByteArray out;
    for (const auto &[name, value] : items) {
        if (!out.isEmpty())
            out += '&';
        out += encodeQueryPart(name);
        out += '=';
        out += encodeQueryPart(value);
    }
    return out;
}

QUrl endpointUrl(const QUrl &baseURL, const QString &path, const QueryItems &query)
{
    QUrl url = baseURL;
    QString basePath = baseURL.path(QUrl::FullyEncoded);
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    QString tail = path;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    // Slashes at the seam collapse to one: "/v1/" and "/shifts" give "/v1/shifts". An empty path
    // leaves the base path without its trailing slash, "/v1", while the path "/" gives "/v1/".
    url.setPath(tail.isEmpty() && path.isEmpty() ? basePath : basePath + QLatin1Char('/') + tail, QUrl::TolerantMode);
    // A null query removes the question mark and whatever query the base URL carried; a non-empty
    // one replaces it.
    if (query.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(QString::fromLatin1(percentEncodedPairs(query)), QUrl::TolerantMode);
    return url;
}

UrlRequest defaultRequestMapping(const Endpoint &endpoint)
{
    const QUrl &base = endpoint.baseURL;
    if (!base.isValid() || base.isRelative() || base.host().isEmpty())
        throw RequestLayerError::requestMapping(QStringLiteral("no valid server address"));

    const RequestDescription &d = endpoint.description;
    if (hasDotSegment(d.path))
        throw RequestLayerError::requestMapping(QStringLiteral("a path segment of only dots cannot be sent"));
    UrlRequest request;
    request.url = endpointUrl(base, d.path, d.query);
    if (!request.url.isValid())
        throw RequestLayerError::requestMapping(QStringLiteral("the path does not form a valid URL"));
    request.method = d.method;
    request.headers = d.headers;

    switch (d.body.kind) {
    case RequestBody::Kind::none:
        break;
    case RequestBody::Kind::form:
        request.body = percentEncodedPairs(d.body.form);
        addContentType(request.headers, QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        break;
    case RequestBody::Kind::json:
        request.body = d.body.data;
        addContentType(request.headers, QStringLiteral("application/json"));
        break;
    // Raw bytes get no default type: a Content-Type comes only from the description's own headers.
    case RequestBody::Kind::raw:
        request.body = d.body.data;
        break;
    }
    return request;
}

} // namespace kv
