/*
 * Answers questions about page addresses from the arguments alone, keeping no state.
 */
#include "uicore/web/webpagerules.h"

#include "mobilecore/network/guardedtransfer.h"

#include <QUrlQuery>

namespace kv::WebPageRules {

bool canCloseKVWindow(const QUrl &url)
{
    if (!url.isValid())
        return false;
    // "/done/CLOSE_WINDOW" matches, "/done?next=CLOSE_WINDOW" does not.
    return url.path(QUrl::FullyEncoded).endsWith(QLatin1String(closeFlag));
}

std::optional<QString> valueOfQueryItem(const QUrl &url, const QString &name)
{
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != name)
            continue;
        // The first item of that name decides: for "?a&a=1" the name "a" gives none, and the later
        // value is not tried.
        if (value.isNull())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

bool opensOutside(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"tel";
}

bool carriesAuthorization(const QUrl &request, const QUrl &server)
{
    // The host test keeps two addresses without a host from counting as one origin.
    return request.isValid() && server.isValid() && !server.host().isEmpty() && isSameOrigin(request, server);
}

} // namespace kv::WebPageRules
