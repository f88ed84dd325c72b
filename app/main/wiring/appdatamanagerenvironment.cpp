/*
 * Gives the data manager its view of the running app: the session and its modules, the scope task
 * lists are synchronised under, the selected module, and the alerts shown around a sync. Values
 * are read from the underlying objects at each call and not copied here, so an answer reflects
 * their state at that moment.
 */
#include "main/wiring/appdatamanagerenvironment.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/shareddata.h"
#include "reachability/reachabilitybridge.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "foundation/localized.h"

#include <QCoreApplication>

#include <algorithm>

namespace kv {

// The session, the authorization and the shared data are co-owned; the other four are references
// and must outlive this object.
AppDataManagerEnvironment::AppDataManagerEnvironment(std::shared_ptr<AuthCacheLayer> session,
    std::shared_ptr<KVAuthorization> authorization, std::shared_ptr<SharedData> sharedData,
    ReachabilityBridge &reachability, AppManagerInstance &appManagers, KVDataCache &dataCache, AlertPresenter &alerts)
    : m_session(std::move(session))
    , m_authorization(std::move(authorization))
    , m_sharedData(std::move(sharedData))
    , m_reachability(reachability)
    , m_appManagers(appManagers)
    , m_dataCache(dataCache)
    , m_alerts(alerts)
{
}

// Without a session every module counts as disabled.
bool AppDataManagerEnvironment::isModuleEnabled(AppModule module)
{
    return m_session && m_session->isEnabled(module);
}

bool AppDataManagerEnvironment::isReachable()
{
    return m_reachability.isReachable();
}

// A scope is server, employee and store together, built afresh at each call, so one taken earlier
// does not follow a later change of any of the three.
TaskListSynchronizerScope AppDataManagerEnvironment::synchronizerScope()
{
    TaskListSynchronizerScope scope;
    scope.baseURL = m_sharedData->baseURLString();
    scope.employeeId = m_authorization->userIdString();
    scope.storeId = m_authorization->clientIdString();
    return scope;
}

std::shared_ptr<AuthSession> AppDataManagerEnvironment::session()
{
    return m_session;
}

// Same values as synchronizerScope(), so a scope kept from there can be compared with the one in
// force now.
TaskListSynchronizerScope AppDataManagerEnvironment::currentScope()
{
    return synchronizerScope();
}

AppModule AppDataManagerEnvironment::selectedModule()
{
    const int selected = m_appManagers.current()->selectedModule();
    // A negative selection is raised to 0 before the cast, since -1 as unsigned would become
    // 4294967295. A number that matches no module gives notDefined.
    return appModuleFromRawValue(unsigned(std::max(selected, 0))).value_or(AppModule::notDefined);
}

std::optional<QString> AppDataManagerEnvironment::taskListName(std::int64_t taskListId)
{
    // Searches only the lists the cache holds at this moment; nothing is fetched for the name.
    return taskListNameIn(m_dataCache.qtlDataCache().taskListLists(), taskListId);
}

void AppDataManagerEnvironment::showSyncCompletedAlert(
    const QString &title, const QString &message, std::function<void()> goToModule)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.accessibilityIdentifier = QStringLiteral("taskListSyncCompletedAlert");
    // The caller's function moves into this button and is its action; nothing here calls it.
    alert.buttons.append(AlertButton{QCoreApplication::translate("TaskListSynchronizer", "Go to Task List"),
        AlertButton::Style::defaultStyle, std::move(goToModule)});
    // Cancel carries an empty action, so choosing it runs nothing of the caller's.
    alert.buttons.append(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
    m_alerts.present(std::move(alert));
}

QString AppDataManagerEnvironment::storeTimeZoneName()
{
    // Without an authorization the name is an empty string.
    return m_authorization ? m_authorization->clientTimeZoneName() : QString();
}

void AppDataManagerEnvironment::showFollowUpAlert(const QString &title, const QString &message)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.accessibilityIdentifier = QStringLiteral("taskListFollowUpAlert");
    alert.buttons.append(AlertButton::ok());
    m_alerts.present(std::move(alert));
}

} // namespace kv
