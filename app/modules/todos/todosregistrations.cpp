#include "todosregistrations.h"

#include "todomodel.h"
#include "todosviewcontroller.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "services/kvdigitaltarnleyservice.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "shell/shiftlocation/localnotifications.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "reachability/reachabilitybridge.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The module's screen with the model it shares between its list, detail and form. */
class ToDosModuleCoordinator final : public ModuleCoordinator {
public:
    ToDosModuleCoordinator(Registry &registry, ToDosModuleEnvironment environment)
        : m_registry(registry), m_environment(std::move(environment))
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto auth = m_registry.resolveOptional<AuthorizationProtocol>();
        const auto session = m_registry.resolveOptional<KVAuthorization>();
        const auto reachability = m_registry.resolveOptional<ReachabilityBridge>();
        const auto dataCache = m_registry.resolveOptional<KVDataCache>();
        const auto service = m_registry.resolveOptional<KVDigitalTarnleyService>();
        todos::ToDoModel::Dependencies modelDeps;
        modelDeps.cache = dataCache.get();
        if (service)
            modelDeps.services = service->context();
        modelDeps.isReachable
            = [bridge = QPointer<ReachabilityBridge>(reachability.get())] { return !bridge || bridge->isReachable(); };
        modelDeps.userId = [auth] { return auth ? auth->userId() : std::int64_t(0); };
        todos::ToDosViewController::Dependencies deps;
        deps.model = std::make_shared<todos::ToDoModel>(std::move(modelDeps));
        deps.storeTimeZone = [auth] { return auth ? auth->clientTimeZoneName() : QString(); };
        deps.weekStart = [session] {
            const std::int64_t start = session ? session->weekStart() : 0;
            return start >= 1 && start <= 7 ? int(start) : 1;
        };
        deps.userFullName = [auth] { return auth ? auth->userFullName() : QString(); };
        deps.mayAssign = [auth] { return auth && auth->hasEmployeePermission(KV_PERM::assignToDos); };
        if (m_environment.localNotifications) {
            deps.scheduleAlert
                = [notifications = m_environment.localNotifications](const LocalNotificationRequest &request) {
                      if (LocalNotificationCenter *center = notifications())
                          center->add(request);
                  };
        }
        deps.isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/ToDos/qml/ToDosModuleScreen.qml"_s,
            new todos::ToDosViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    ToDosModuleEnvironment m_environment;
};

} // namespace

void registerToDosCoordinator(CoordinatorFactory &factory, Registry &registry, ToDosModuleEnvironment environment)
{
    factory.registerCoordinator(AppModule::toDo,
        [&registry, environment] { return std::make_shared<ToDosModuleCoordinator>(registry, environment); });
}

} // namespace kv
