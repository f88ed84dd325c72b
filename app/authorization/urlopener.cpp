#include "authorization/urlopener.h"

#include "authorization/authorizationlog.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kv {

UrlOpener::UrlOpener(QString launcher, QString handlers)
    : m_launcher(std::move(launcher)), m_handlers(std::move(handlers))
{
}

UrlOpener::~UrlOpener() = default;

bool UrlOpener::canOpen(const QUrl &url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || scheme == u"http" || hasSchemeHandler(scheme);
}

bool UrlOpener::hasSchemeHandler(const QString &scheme) const
{
    static const QRegularExpression plainScheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    if (!plainScheme.match(scheme).hasMatch())
        return false;
    const QString program
        = m_handlers.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-mime")) : m_handlers;
    if (program.isEmpty())
        return false;
    QProcess query;
    query.start(
        program, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    // The registry answers at once; one that hangs counts as no app rather than freezing the tap.
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !query.readAllStandardOutput().trimmed().isEmpty();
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
