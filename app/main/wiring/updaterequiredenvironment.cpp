/*
 * Feeds the update decision its two inputs, the current server's address and the device's time,
 * both fetched at each call, so nothing here can go stale.
 */
#include "main/wiring/updaterequiredenvironment.h"

#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "foundation/clock.h"

namespace kv {

GraphUpdateRequiredEnvironment::GraphUpdateRequiredEnvironment(AppManagerInstance &appManagers)
    : m_appManagers(appManagers)
{
}

QString GraphUpdateRequiredEnvironment::serverAddress()
{
    return m_appManagers.current()->kelvaroServiceURL();
}

QDateTime GraphUpdateRequiredEnvironment::now()
{
    return clockNowOnDevice();
}

} // namespace kv
