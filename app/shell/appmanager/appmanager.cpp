/*
 * Passes each question straight on to the KVAppManager it shares ownership of and keeps no copies,
 * so the answers follow that manager's present state. It stays with that manager even after
 * AppManagerInstance has dropped it.
 */
#include "shell/appmanager/appmanager.h"

#include "shell/appmanager/kvappmanager.h"

namespace kv {

AppManagerProtocol::~AppManagerProtocol() = default;

AppManager::AppManager(std::shared_ptr<KVAppManager> appManager) : m_appManager(std::move(appManager))
{
    // The forwarding calls below use the pointer without a null test.
    Q_ASSERT(m_appManager);
}

QString AppManager::kelvaroServiceURL() const
{
    return m_appManager->kelvaroServiceURL();
}
QString AppManager::baseWebViewURL() const
{
    return m_appManager->getBaseWebViewURL();
}
QString AppManager::bundleId() const
{
    return m_appManager->bundleID();
}
std::vector<ModuleMenuItem> AppManager::menuItems() const
{
    return m_appManager->menuItems();
}

} // namespace kv
