#include "authorization/urlopener.h"

#include "authorization/authorizationlog.h"

#include <QProcess>
#include <QStandardPaths>

namespace kv {

UrlOpener::UrlOpener(QString launcher) : m_launcher(std::move(launcher))
{
}

UrlOpener::~UrlOpener() = default;

bool UrlOpener::canOpen(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"https" || scheme == u"http");
}

void UrlOpener::open(const QUrl &url, const std::function<void(bool)> &completion)
{
    bool opened = false;
    if (canOpen(url)) {
        const QString launcher
            = m_launcher.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : m_launcher;
        // The address goes to the launcher as one argument, never through a shell; the platform's
        // own opener would write the address (and its token) to the log when it fails.
        if (!launcher.isEmpty())
            opened = QProcess::startDetached(launcher, {url.toString(QUrl::FullyEncoded)});
        if (!opened)
            qCWarning(lcAuthorization) << "no browser could be started for a" << url.scheme() << "page";
    } else {
        qCInfo(lcAuthorization) << "addresses of the scheme" << url.scheme() << "cannot be opened on this device";
    }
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
