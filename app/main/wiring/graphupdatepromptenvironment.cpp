/*
 * Derives the version lookup's address and the store page's address from the current server's URL,
 * and opens links through the graph's opener. Both addresses come from one helper, which asks for
 * the current server at each call.
 */
#include "main/wiring/graphupdatepromptenvironment.h"

#include "authorization/urlopener.h"
#include "mobilecore/session/mainbundle.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "uicore/update/updaterequiredmanager.h"

using namespace Qt::StringLiterals;

namespace kv {

GraphUpdatePromptEnvironment::GraphUpdatePromptEnvironment(
    QNetworkAccessManager &network, AppManagerInstance &appManagers, UrlOpener &urlOpener)
    : m_network(network), m_appManagers(appManagers), m_urlOpener(urlOpener)
{
}

QUrl GraphUpdatePromptEnvironment::storeAddress(const QString &path) const
{
    QUrl address(m_appManagers.current()->kelvaroServiceURL());
    address.setPath(path);
    address.setQuery(QString());
    return address;
}

std::unique_ptr<AppStoreServiceProtocol> GraphUpdatePromptEnvironment::makeStoreService()
{
    return std::make_unique<AppStoreService>(
        &m_network, storeAddress(u"/lookup"_s), MainBundle::current().bundleIdentifier.value_or(QString()));
}

void GraphUpdatePromptEnvironment::openUrl(const QUrl &url)
{
    m_urlOpener.open(url, [](bool) {});
}

QUrl GraphUpdatePromptEnvironment::storePage(std::int64_t appId)
{
    QUrl page = storeAddress(u"/app/"_s + QString::number(appId));
    page.setScheme(u"itms-apps"_s);
    page.setPort(-1);
    return page;
}

} // namespace kv
