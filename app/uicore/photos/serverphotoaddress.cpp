#include "serverphotoaddress.h"

#include "mobilecore/network/guardedtransfer.h"

using namespace Qt::StringLiterals;

namespace kv {

std::optional<QUrl> serverPhotoUrl(const QString &baseUrl, const QString &imagePath)
{
    const QUrl base(baseUrl);
    if (!base.isValid() || base.host().isEmpty() || imagePath.isEmpty())
        return std::nullopt;
    const QUrl path(imagePath);
    // Only a path: no scheme, no host, no "//host" form, nothing that climbs out of "/kv".
    if (!path.isValid() || !path.scheme().isEmpty() || !path.host().isEmpty() || imagePath.startsWith(u"//"_s)
        || imagePath.contains(u"\\"_s) || imagePath.split(u'/').contains(u".."_s))
        return std::nullopt;
    QUrl url(baseUrl + u"/kv"_s + imagePath);
    if (!url.isValid() || !isSameOrigin(url, base))
        return std::nullopt;
    return url;
}

} // namespace kv
