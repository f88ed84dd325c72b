/*
 * Connects the store-log module to the app. Registration stores a factory under the module's id;
 * the factory makes a coordinator, and its startFlow builds the environment, the model and the
 * list controller for the QML screen. One session-backed object serves as environment for both the
 * model and the screens, so both see the same user, permissions and clock. Its answers are read
 * from the session at each call and not cached.
 */
#include "storelogsregistrations.h"

#include "kvqtlmodel.h"
#include "kvqtlmodelenvironment.h"
#include "storelogsenvironment.h"
#include "storeloglistviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "mobilecore/network/networkenvironment.h"
#include "uicomponents/theme/userinterfaceidiom.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include "dto/account/clientsettingsdto.h"
#include "mobilecore/network/shareddatasource.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** What the store-log module is made with. */
struct StoreLogsModuleEnvironment {
    // Copied by value from the module context into the factory and on into each coordinator.
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    /** The app's network: attachment files are fetched over its manager, from its server only. */
    NetworkEnvironment network;
};

/** The store-log screens and model over the session, the system clock and the desktop's file viewer. */
class SessionStoreLogsEnvironment final : public StoreLogsEnvironment, public KVQTLModelEnvironment {
public:
    // Either pointer may be null: without a session there is no user, permission or photo support,
    // and without a logger page views are dropped.
    SessionStoreLogsEnvironment(
        std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<AnalyticsEventLogger> events)
        : m_auth(std::move(auth)), m_events(std::move(events))
    {
    }

    [[nodiscard]] KVQTLHelper::User user() override
    {
        return m_auth ? KVQTLHelper::User{m_auth->userFullName(), m_auth->userId()} : KVQTLHelper::User{};
    }
    bool openWithDesktop(const QUrl &file) override { return QDesktopServices::openUrl(file); }
    [[nodiscard]] bool photosEnabled() override
    {
        // Photos need both a session and loaded settings; while the settings are absent the answer
        // is no.
        const auto settings = m_auth ? m_auth->settings() : std::nullopt;
        return settings && settings->enableStoreLogAttachments();
    }
    void logStoreLogsViewed() override
    {
        if (m_events)
            m_events->logStoreLogsViewed();
    }
    [[nodiscard]] bool hasEmployeePermission(KV_PERM permission) override
    {
        return m_auth && m_auth->hasEmployeePermission(permission);
    }
    [[nodiscard]] bool hasClientPermission(KV_PERM permission) override
    {
        return m_auth && m_auth->hasClientPermission(permission);
    }
    // Without a session the name is empty, so callers must cope with an empty time zone name.
    [[nodiscard]] QString timeZoneName() override { return m_auth ? m_auth->clientTimeZoneName() : QString(); }
    [[nodiscard]] Instant now() override { return Instant::now(); }

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The module's screen with the model its list, detail and reply editor share. */
class StoreLogsModuleCoordinator final : public ModuleCoordinator {
public:
    // Keeps a reference to the registry, which must therefore outlive the coordinator.
    StoreLogsModuleCoordinator(Registry &registry, StoreLogsModuleEnvironment environment)
        : m_registry(registry), m_environment(environment)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        // Services are resolved when the flow starts, not at registration, so they need not be
        // registered before this module.
        const std::shared_ptr<AuthorizationProtocol> auth = m_registry.resolve<AuthorizationProtocol>();
        const auto dataCache = m_registry.resolve<KVDataCache>();
        const auto environment
            = std::make_shared<SessionStoreLogsEnvironment>(auth, m_registry.resolve<AnalyticsEventLogger>());
        KVQTLModel::Dependencies modelDeps;
        // A bare pointer does not keep the cache alive, so it has to be held elsewhere for as long
        // as the model uses it.
        modelDeps.cache = dataCache.get();
        modelDeps.environment = environment;
        StoreLogListViewController::Dependencies deps;
        // Each start makes a new model, so search mode and other model state are not carried over
        // from an earlier opening.
        deps.model = std::make_shared<KVQTLModel>(std::move(modelDeps));
        deps.environment = environment;
        // Only the pad idiom sets this; any other idiom gets the same layout flag as a phone.
        deps.isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        deps.network = m_environment.network.manager;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/StoreLogs/qml/StoreLogsModuleScreen.qml"_s,
            new StoreLogListViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    StoreLogsModuleEnvironment m_environment;
};

} // namespace

KVQTLModelEnvironment::~KVQTLModelEnvironment() = default;

StoreLogsEnvironment::~StoreLogsEnvironment() = default;

void registerStoreLogsModule(ModuleContext &context)
{
    context.coordinators.registerCoordinator(
        AppModule::storeLogs,
        [&registry = context.registry,
            environment = StoreLogsModuleEnvironment{context.idiom, context.services.network}] {
            // Each call gives a fresh coordinator with its own copy of the environment.
            return std::make_shared<StoreLogsModuleCoordinator>(registry, environment);
        },
        CoordinatorFactory::Opens::always);
}

} // namespace kv
