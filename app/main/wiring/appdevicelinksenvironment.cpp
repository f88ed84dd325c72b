/*
 * Answers the device links by forwarding each request to an object the graph owns, keeping no
 * state besides the references. The slots are references to the smart pointers themselves, so an
 * object made after this one is still found. Alerts, events and notifications go outward, each
 * first put into the form its receiver takes.
 */
#include "main/wiring/appdevicelinksenvironment.h"

#include "datacache/kvdatacache.h"
#include "services/kvwebservice.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/launch/shellservices.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "calendarsync/shiftscalendarsyncservice.h"
#include "shiftlocation/localnotifications.h"
#include "uicore/alerts/erroralerts.h"
#include "usernotifications/desktopnotifier.h"
#include "usernotifications/usernotification.h"

#include "mobilecore/util/jsonlinesanalyticsclient.h"
#include "uicomponents/alerts/alertpresenter.h"

namespace kv {

AppDeviceLinksEnvironment::AppDeviceLinksEnvironment(Objects objects) : m_objects(std::move(objects))
{
}

std::shared_ptr<KVAuthorization> AppDeviceLinksEnvironment::authorization()
{
    return m_objects.authorization;
}

KVDataCache *AppDeviceLinksEnvironment::dataCache()
{
    // Borrowed from the graph's unique_ptr: null until the cache is made, and the caller never
    // owns it.
    return m_objects.dataCache.get();
}

KVWebServiceContext AppDeviceLinksEnvironment::olderRoads()
{
    return m_objects.olderRoads;
}

QString AppDeviceLinksEnvironment::serviceURL()
{
    // The manager is asked for at each call, so the address is that of whichever one is current
    // then.
    return m_objects.appManagers.current()->kelvaroServiceURL();
}

std::shared_ptr<KVUserSettings> AppDeviceLinksEnvironment::userSettings()
{
    return m_objects.userManager ? m_objects.userManager->userSettings() : nullptr;
}

std::shared_ptr<ShiftsCalendarSyncServiceProtocol> AppDeviceLinksEnvironment::newerCalendarSync()
{
    // Null while there is no registry, so callers have to cope without the service.
    return m_objects.registry ? m_objects.registry->resolveOptional<ShiftsCalendarSyncServiceProtocol>() : nullptr;
}

void AppDeviceLinksEnvironment::showAlert(const QString &title, const QString &message)
{
    m_objects.alerts.present(ErrorAlerts::alertWithText(title, message));
}

void AppDeviceLinksEnvironment::logEvent(const QString &event, const QVariantMap &parameters)
{
    m_objects.analytics->track(event, analyticsProperties(parameters));
}

void AppDeviceLinksEnvironment::presentNotification(const LocalNotificationRequest &request)
{
    // Only these three fields are copied; any others keep their defaults.
    UserNotification shown;
    shown.identifier = request.identifier;
    shown.title = request.title;
    shown.body = request.body;
    m_objects.shell.notifier().show(shown);
}

} // namespace kv
