#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QUrl>

#include <optional>

class QNetworkRequest;

namespace kv {

/** An outgoing request as plugins see and rewrite it: the URL, method, headers and body bytes. */
struct UrlRequest {
    QUrl url;
    HttpMethod method = HttpMethod::get;
    /** No value: the request has no header dictionary at all (which differs from an empty one). */
    std::optional<HttpHeaders> headers;
    QByteArray body;

    bool operator==(const UrlRequest &) const = default;
};

/** Copies every entry of `from` into `into`; an existing name takes the value of `from`. */
void merge(HttpHeaders &into, const HttpHeaders &from);

/**
 * Merges `basicHeaders` into the request's headers (given headers win). Nothing
 * changes when no headers are given or the request has no header dictionary.
 */
void applyBasicHeaders(UrlRequest &request, const std::optional<HttpHeaders> &basicHeaders);

/**
 * The same for a request built by hand: a QNetworkRequest without any header
 * counts as one without a header dictionary.
 */
void applyBasicHeaders(QNetworkRequest &request, const std::optional<HttpHeaders> &basicHeaders);

} // namespace kv
