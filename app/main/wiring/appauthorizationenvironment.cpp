#include "main/wiring/appauthorizationenvironment.h"

#include "authorization/authorizationlog.h"
#include "services/kvssoservice.h"
#include "services/kvwebclienthost.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "thermometers/kvbletempfacade.h"
#include "uicore/alerts/erroralerts.h"

#include "mobilecore/util/jsonlinesanalyticsclient.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace authorizationenvironment {

// Outside an anonymous namespace: coroutine frames of a unity unit hold no file-local types. The web
// clock's token pair from the older single-sign-on service; an empty pair when the server sent none (the
// web clock then stays closed).
QCoro::Task<std::pair<QString, QString>> webClockTokens(std::shared_ptr<KVSSOService> client)
{
    if (!client)
        co_return std::pair<QString, QString>();
    auto asked = KVSSOService::webClockSSO(std::move(client));
    const std::optional<older::SSOTokenDTO> tokens = co_await std::move(asked);
    if (!tokens)
        co_return std::pair<QString, QString>();
    co_return std::pair(tokens->tokenKey.value_or(QString()), tokens->refreshToken.value_or(QString()));
}

// A closed environment has nobody left to log out.
QCoro::Task<void> noLogout()
{
    co_return;
}

} // namespace authorizationenvironment

AppAuthorizationEnvironment::AppAuthorizationEnvironment(const std::shared_ptr<KVUserManager> &userManager,
    DeviceLinks &deviceLinks, std::shared_ptr<JsonLinesAnalyticsClient> analytics, ErrorAlerts &errorAlerts,
    const std::unique_ptr<KVWebClientHost> &webClients)
    : m_userManager(userManager)
    , m_deviceLinks(deviceLinks)
    , m_analytics(std::move(analytics))
    , m_errorAlerts(errorAlerts)
    , m_webClients(webClients)
{
}

void AppAuthorizationEnvironment::close()
{
    m_open = false;
}

QCoro::Task<void> AppAuthorizationEnvironment::logoutUser()
{
    if (!m_open)
        return authorizationenvironment::noLogout();
    return m_userManager->logout();
}

void AppAuthorizationEnvironment::setDefaultStoreID(const QString &storeId)
{
    if (m_open)
        m_userManager->userSettings()->setDefaultStoreID(storeId);
}

void AppAuthorizationEnvironment::startCalendarSync(int type)
{
    if (m_open)
        m_deviceLinks.calendarSync().startSync(type);
}

void AppAuthorizationEnvironment::registerForNotifications()
{
    // This build registers for no pushes: the step says so and does nothing more.
    qCInfo(lcAuthorization) << "push notifications are not available on this device";
}

void AppAuthorizationEnvironment::disconnectThermometers()
{
    if (m_open)
        m_deviceLinks.thermometers().disconnectDevices();
}

void AppAuthorizationEnvironment::logAnalyticsEvent(const QString &name, const QMap<QString, QString> &attributes)
{
    AnalyticsProperties properties;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        properties.emplace(it.key(), it.value());
    m_analytics->track(name, properties);
}

QCoro::Task<std::pair<QString, QString>> AppAuthorizationEnvironment::webClockTokens()
{
    return authorizationenvironment::webClockTokens(m_open ? KVSSOService::sharedClient(*m_webClients) : nullptr);
}

BackgroundTaskId AppAuthorizationEnvironment::beginBackgroundTask(const QString &)
{
    // Background execution is not limited on this platform, so the work runs without a task.
    qCDebug(lcAuthorization) << "background tasks are not available on this device";
    return invalidBackgroundTask;
}

void AppAuthorizationEnvironment::endBackgroundTask(BackgroundTaskId)
{
}

void AppAuthorizationEnvironment::showErrorAlert(std::exception_ptr error)
{
    if (m_open)
        m_errorAlerts.showError(error);
}

} // namespace kv
