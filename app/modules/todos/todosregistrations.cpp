#include "todosregistrations.h"

#include "todomodel.h"
#include "todomodelenvironment.h"
#include "todosenvironment.h"
#include "todolistviewcontroller.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "services/kvdigitaltarnleyservice.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/appmanagertracking.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "uicomponents/theme/userinterfaceidiom.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "shell/shiftlocation/localnotifications.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "reachability/reachabilitybridge.h"

#include <functional>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

todos::ToDoModelEnvironment::~ToDoModelEnvironment() = default;
todos::ToDosEnvironment::~ToDosEnvironment() = default;

namespace {

/** What the to-do module is made with; the notification centre exists once the app has launched. */
struct ToDosModuleEnvironment {
    std::function<LocalNotificationCenter *()> localNotifications;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
};

/** The to-do screens and model over the session, its facade, the reachability and the local notifications. */
class SessionToDosEnvironment final : public AppManagerTracking<todos::ToDosEnvironment>,
                                      public todos::ToDoModelEnvironment {
public:
    SessionToDosEnvironment(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<KVAuthorization> session,
        const std::shared_ptr<ReachabilityBridge> &reachability,
        std::function<LocalNotificationCenter *()> localNotifications, std::shared_ptr<AnalyticsEventLogger> events,
        std::shared_ptr<KVAppManager> manager)
        : AppManagerTracking(std::move(manager))
        , m_auth(std::move(auth))
        , m_session(std::move(session))
        , m_reachability(reachability.get())
        , m_localNotifications(std::move(localNotifications))
        , m_events(std::move(events))
    {
    }

    [[nodiscard]] QString storeTimeZone() override { return m_auth ? m_auth->clientTimeZoneName() : QString(); }
    [[nodiscard]] int weekStart() override
    {
        const std::int64_t start = m_session ? m_session->weekStart() : 0;
        return start >= 1 && start <= 7 ? int(start) : 1;
    }
    [[nodiscard]] QString userFullName() override { return m_auth ? m_auth->userFullName() : QString(); }
    [[nodiscard]] bool mayAssign() override { return m_auth && m_auth->hasEmployeePermission(KV_PERM::assignToDos); }
    void scheduleAlert(const LocalNotificationRequest &request) override
    {
        if (!m_localNotifications)
            return;
        if (LocalNotificationCenter *center = m_localNotifications())
            center->add(request);
    }
    void logToDoViewed() override
    {
        if (m_events)
            m_events->logToDoViewed();
    }
    [[nodiscard]] bool isReachable() override { return !m_reachability || m_reachability->isReachable(); }
    [[nodiscard]] std::int64_t userId() override { return m_auth ? m_auth->userId() : std::int64_t(0); }

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<KVAuthorization> m_session;
    QPointer<ReachabilityBridge> m_reachability;
    std::function<LocalNotificationCenter *()> m_localNotifications;
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The module's list, which makes its detail and form; the three share one model. */
class ToDosModuleCoordinator final : public ModuleCoordinator {
public:
    ToDosModuleCoordinator(Registry &registry, ToDosModuleEnvironment environment)
        : m_registry(registry), m_environment(std::move(environment))
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto auth = m_registry.resolve<AuthorizationProtocol>();
        const auto session = m_registry.resolve<KVAuthorization>();
        const auto reachability = m_registry.resolve<ReachabilityBridge>();
        const auto dataCache = m_registry.resolve<KVDataCache>();
        const auto service = m_registry.resolve<KVDigitalTarnleyService>();
        const auto environment
            = std::make_shared<SessionToDosEnvironment>(auth, session, reachability, m_environment.localNotifications,
                m_registry.resolve<AnalyticsEventLogger>(), m_registry.resolve<KVAppManager>());
        todos::ToDoModel::Dependencies modelDeps;
        modelDeps.cache = dataCache.get();
        if (service)
            modelDeps.services = service->context();
        modelDeps.environment = environment;
        todos::ToDoListViewController::Dependencies deps;
        deps.model = std::make_shared<todos::ToDoModel>(std::move(modelDeps));
        deps.environment = environment;
        deps.isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/ToDos/qml/ToDosModuleScreen.qml"_s,
            new todos::ToDoListViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    ToDosModuleEnvironment m_environment;
};

} // namespace

void registerToDosModule(ModuleContext &context)
{
    context.coordinators.registerCoordinator(
        AppModule::toDo,
        [&registry = context.registry,
            environment = ToDosModuleEnvironment{context.localNotifications, context.idiom}] {
            return std::make_shared<ToDosModuleCoordinator>(registry, environment);
        },
        CoordinatorFactory::Opens::always);
}

} // namespace kv
