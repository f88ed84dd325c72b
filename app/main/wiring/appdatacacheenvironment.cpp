/*
 * Answers the module data cache's calls by passing them on to the app's own objects. Alerts go to
 * the presenter, events to the analytics client and reachability questions to the current app
 * manager, while a purge finds the schedule services through the registry.
 */
#include "main/wiring/appdatacacheenvironment.h"

#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/older/olderscheduleregistrations.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/zantoofferservice.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/registry.h"
#include "uicore/alerts/erroralerts.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "mobilecore/util/productanalyticsclient.h"

namespace kv {

// Only the analytics client is co-owned; the other three are held by reference and must outlive
// this object.
AppDataCacheEnvironment::AppDataCacheEnvironment(AppManagerInstance &appManagers, AlertPresenter &alerts,
    std::shared_ptr<ProductAnalyticsClient> analytics, Registry &registry)
    : m_appManagers(appManagers), m_alerts(alerts), m_analytics(std::move(analytics)), m_registry(registry)
{
}

void AppDataCacheEnvironment::showAlert(const QString &title, const QString &message)
{
    m_alerts.present(ErrorAlerts::alertWithText(title, message));
}

void AppDataCacheEnvironment::track(const QString &event, const QVariantMap &parameters)
{
    m_analytics->track(event, analyticsProperties(parameters));
}

bool AppDataCacheEnvironment::isReachable()
{
    // The manager is looked up at each call, so none is remembered here.
    return m_appManagers.current()->isReachable();
}

// The purge of everything empties the newer schedule screens' caches too.
void AppDataCacheEnvironment::purgeMyScheduleCache()
{
    // The services are resolved when the purge runs, so these four must be resolvable by then.
    m_registry.resolve<ShiftTradeServiceProtocol>()->purgeAll();
    m_registry.resolve<MyScheduleServiceProtocol>()->purgeAll();
    m_registry.resolve<MyScheduleDetailsServiceProtocol>()->purgeAll();
    m_registry.resolve<ZantoServiceProtocol>()->purgeAll();
    purgeOlderScheduleData(m_registry);
}

} // namespace kv
