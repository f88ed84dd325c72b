#include "authorization/kvssohelper.h"

#include "authorization/authorizationlog.h"
#include "authorization/kvauthorization.h"
#include "authorization/urlopener.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/shareddata.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kv {

namespace {

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString trimmedServer(QString server)
{
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server;
}

} // namespace

KVSSOHelper::KVSSOHelper(std::shared_ptr<KVAuthorization> authorization, std::shared_ptr<UrlOpener> opener,
    VariantChooser chooser)
    : m_authorization(std::move(authorization))
    , m_opener(std::move(opener))
    , m_chooser(std::move(chooser))
{
}

QString KVSSOHelper::serverAddress() const
{
    return m_authorization->authCache()->sharedData()->baseURL().toString();
}

QUrl KVSSOHelper::webClockUrl(const QString &server, const QString &tokenKey, const QString &refreshToken)
{
    return QUrl(trimmedServer(server) + QStringLiteral("/kv/webclock?t=") + encoded(tokenKey) + QStringLiteral("&rt=")
            + encoded(refreshToken),
        QUrl::StrictMode);
}

QUrl KVSSOHelper::intraDayUrl(const QString &server, const QString &token)
{
    return QUrl(trimmedServer(server) + QStringLiteral("/kv/intra-day-dashboard.kv?t=") + encoded(token), QUrl::StrictMode);
}

void KVSSOHelper::doWebClockSSO(const std::function<void()> &completion)
{
    const AuthorizationServices &services = *m_authorization->services();
    if (!services.webClockTokens) {
        qCWarning(lcAuthorization) << "the web clock's token service is not available";
        if (completion)
            completion();
        return;
    }
    [](KVSSOHelper *self, std::shared_ptr<KVAuthorization> keep, std::function<void()> done) -> QCoro::Task<void> {
        std::optional<std::pair<QString, QString>> tokens;
        std::exception_ptr error;
        try {
            tokens = co_await keep->services()->webClockTokens();
        } catch (...) {
            error = std::current_exception();
        }
        if (done)
            done();
        if (error) {
            if (keep->services()->showErrorAlert)
                keep->services()->showErrorAlert(error);
            co_return;
        }
        if (tokens->first.isEmpty() || tokens->second.isEmpty())
            co_return;
        const QUrl url = webClockUrl(self->serverAddress(), tokens->first, tokens->second);
        if (url.isValid())
            self->m_opener->open(url, {});
    }(this, m_authorization, completion);
}

void KVSSOHelper::doIntraDayTools(const std::function<void()> &completion)
{
    const QString server = serverAddress();
    const std::shared_ptr<UrlOpener> opener = m_opener;
    m_authorization->getAuthTokenWithCompletion([server, opener, completion](std::optional<QString> token) {
        if (token) {
            const QUrl url = intraDayUrl(server, *token);
            if (url.isValid())
                opener->open(url, {});
        }
        if (completion)
            completion();
    });
}

void KVSSOHelper::doOstrelLinking(const std::function<void()> &completion)
{
    m_authorization->getAuthTokenWithCompletion([this, completion](std::optional<QString> token) {
        // The token only proves a session; it is not handed to the linked app.
        if (!token) {
            if (completion)
                completion();
            return;
        }
        const auto variants = universalLinkingURLForOstrelApp();
        if (variants.empty()) {
            openAppStore(ostrelAppStoreId, completion);
            return;
        }
        linkOstrel(variants, ULinkingCommand::open, [completion](bool) {
            if (completion)
                completion();
        });
    });
}

std::map<QString, QUrl> KVSSOHelper::universalLinkingURLForOstrelApp() const
{
    const std::pair<const char *, const char *> variants[] = {
        {"QA", "com.ostrel.qa://"}, {"Prelive", "com.ostrel.prelive://"}, {"Production", "com.ostrel.launcher://"}};
    std::map<QString, QUrl> installed;
    for (const auto &[name, address] : variants) {
        const QUrl url(QString::fromLatin1(address));
        if (m_opener->canOpen(url))
            installed.emplace(QString::fromLatin1(name), url);
    }
    return installed;
}

void KVSSOHelper::linkOstrel(const std::map<QString, QUrl> &availableApps, std::optional<ULinkingCommand> command,
    const std::function<void(bool)> &completion)
{
    if (availableApps.empty())
        return;
    if (availableApps.size() == 1) {
        link(availableApps.begin()->second, command, completion);
        return;
    }
    std::vector<QUrl> urls;
    QStringList actions;
    for (const auto &[name, url] : availableApps) {
        actions.append(QStringLiteral("Ostrel ") + name);
        urls.push_back(url);
    }
    if (!m_chooser) {
        if (completion)
            completion(false);
        return;
    }
    m_chooser(QStringLiteral("Which app to open?"), actions,
        [this, urls, command, completion](std::optional<int> chosen) {
            if (!chosen || *chosen < 0 || std::size_t(*chosen) >= urls.size()) {
                if (completion)
                    completion(false);
                return;
            }
            link(urls[std::size_t(*chosen)], command, completion);
        });
}

void KVSSOHelper::link(const QUrl &url, std::optional<ULinkingCommand> command, const std::function<void(bool)> &completion)
{
    QUrl target = url;
    if (command == ULinkingCommand::open)
        target = QUrl(url.toString() + QStringLiteral("open"));
    m_opener->open(target, completion);
}

void KVSSOHelper::openAppStore(std::uint64_t storeId, const std::function<void()> &completion)
{
    m_opener->showStoreProduct(storeId, completion);
}

} // namespace kv
