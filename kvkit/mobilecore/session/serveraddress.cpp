/*
 * Decides whether a stored address may replace the production server, refusing retired addresses
 * first and then judging scheme and host.
 */
#include "mobilecore/session/serveraddress.h"

#include <QHostAddress>
#include <QUrl>

namespace kv {

QString ServerAddress::productionAddress()
{
    return QString::fromUtf16(production);
}

bool ServerAddress::isAcceptableOverride(const QString &address)
{
    if (address.isEmpty() || address == QString::fromUtf16(legacyPlainHttp)
        || address.contains(QString::fromUtf16(legacyHostName)))
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    if (host == u"localhost")
        return true;
    // A host that is not an IP literal leaves this null, so over http any name but localhost is
    // refused without a lookup.
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

} // namespace kv
