#pragma once

#include "mobilecore/network/requestdescription.h"
#include "mobilecore/network/urlrequest.h"

#include <QUrl>

namespace kv {

/** A target case resolved against the server address: what the request mapping turns into a UrlRequest. */
struct Endpoint {
    QUrl baseURL;
    RequestDescription description;
    /** Canned body for stubbed requests. */
    QByteArray sampleData;
};

/** The full URL: the path appended to the server address as a path component, then the query. */
[[nodiscard]] QUrl endpointUrl(const QUrl &baseURL, const QString &path, const QueryItems &query);

/** "name=value&..." with names and values percent-encoded (blanks as %20, "+" as %2B). */
[[nodiscard]] QByteArray percentEncodedPairs(const QueryItems &items);

/**
 * The request layer's default request mapping: URL from server address, path and
 * query; the body as bytes; "Content-Type" for form and JSON bodies unless the
 * headers already name one. Throws RequestLayerError (requestMapping) when the
 * server address cannot carry a request, or when a path segment reads "." or ".."
 * (the server would resolve it against the path).
 */
[[nodiscard]] UrlRequest defaultRequestMapping(const Endpoint &endpoint);

} // namespace kv
