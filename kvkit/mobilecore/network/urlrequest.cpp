#include "mobilecore/network/urlrequest.h"

#include <QNetworkRequest>

namespace kv {

void merge(HttpHeaders &into, const HttpHeaders &from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        into.insert(it.key(), it.value());
}

void applyBasicHeaders(UrlRequest &request, const std::optional<HttpHeaders> &basicHeaders)
{
    if (!basicHeaders || !request.headers)
        return;
    merge(*request.headers, *basicHeaders);
}

void applyBasicHeaders(QNetworkRequest &request, const std::optional<HttpHeaders> &basicHeaders)
{
    if (!basicHeaders || request.rawHeaderList().isEmpty())
        return;
    for (auto it = basicHeaders->cbegin(); it != basicHeaders->cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
}

} // namespace kv
