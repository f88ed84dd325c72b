#include "tasklistsregistrations.h"

#include "tasklistmodel.h"
#include "tasklistsviewcontroller.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "dto/account/kvperm.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "reachability/reachabilitybridge.h"

#include <QJSEngine>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The module's screen with the model it shares between its lists, a list's rows and the row editor. */
class TaskListsModuleCoordinator final : public ModuleCoordinator {
public:
    TaskListsModuleCoordinator(Registry &registry, TaskListsModuleEnvironment environment)
        : m_registry(registry), m_environment(std::move(environment))
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto auth = m_registry.resolveOptional<AuthorizationProtocol>();
        const auto reachability = m_registry.resolveOptional<ReachabilityBridge>();
        const auto dataCache = m_registry.resolveOptional<KVDataCache>();
        KVDataManager *dataManager = m_environment.dataManager ? m_environment.dataManager() : nullptr;
        TaskListModel::Dependencies modelDeps;
        modelDeps.dataManager = dataManager;
        modelDeps.cache = dataCache ? &dataCache->qtlDataCache() : nullptr;
        modelDeps.center = m_environment.center;
        modelDeps.storeTimeZone = [auth] { return auth ? auth->clientTimeZoneName() : QString(); };
        TaskListsViewController::Dependencies deps;
        deps.model = std::make_shared<TaskListModel>(std::move(modelDeps));
        deps.dataManager = dataManager;
        deps.userFullName = [auth] { return auth ? auth->userFullName() : QString(); };
        deps.userId = [auth] { return auth ? auth->userId() : std::int64_t(0); };
        deps.isReachable
            = [bridge = QPointer<ReachabilityBridge>(reachability.get())] { return !bridge || bridge->isReachable(); };
        deps.isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        deps.center = m_environment.center;
        deps.thermometers = m_environment.thermometers;
        deps.usesThermometers = [auth] { return auth && auth->hasClientPermission(KV_PERM::bluetoothThermometers); };
        deps.followUpCalendar = [facade = m_registry.resolveOptional<KVAuthorization>(), auth] {
            FollowUpCalendar calendar;
            const QString zone = auth ? auth->clientTimeZoneName() : QString();
            if (const QTimeZone storeZone(zone.toUtf8()); !zone.isEmpty() && storeZone.isValid())
                calendar.zone = storeZone;
            if (facade) {
                calendar.weekStart = int(facade->weekStart());
                calendar.businessHour = facade->businessHour();
            }
            return calendar;
        };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/TaskLists/qml/TaskListsModuleScreen.qml"_s,
            new TaskListsViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    TaskListsModuleEnvironment m_environment;
};

} // namespace

void registerTaskListsCoordinator(
    CoordinatorFactory &factory, Registry &registry, TaskListsModuleEnvironment environment)
{
    factory.registerCoordinator(AppModule::taskList,
        [&registry, environment] { return std::make_shared<TaskListsModuleCoordinator>(registry, environment); });
}

} // namespace kv
