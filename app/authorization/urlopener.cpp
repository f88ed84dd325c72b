#include "authorization/urlopener.h"

#include "authorization/authorizationlog.h"

#include <QDesktopServices>

namespace kv {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::canOpen(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"https" || scheme == u"http");
}

void UrlOpener::open(const QUrl &url, const std::function<void(bool)> &completion)
{
    // The address may carry a token: it is handed to the system, never written to a log.
    const bool opened = url.isValid() && QDesktopServices::openUrl(url);
    if (completion)
        completion(opened);
}

void UrlOpener::showStoreProduct(std::uint64_t storeId, const std::function<void()> &presented)
{
    qCInfo(lcAuthorization) << "the store product page" << storeId << "is not available on this device";
    if (presented)
        presented();
}

} // namespace kv
