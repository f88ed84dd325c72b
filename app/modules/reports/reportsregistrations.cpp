/*
 * Registers the factories that open the labour report and the dashboard. Each factory makes a
 * coordinator, whose startFlow resolves the data cache, wraps the registry's services in an
 * environment object and hands both to a new view model paired with its QML screen. The
 * environment's fallbacks decide what a view model reads once the session is gone. The registry is
 * held by reference throughout, so it must outlive the factories and the coordinators they make.
 */
#include "reportsregistrations.h"

#include "dashboardenvironment.h"
#include "dashboardviewmodel.h"
#include "reportsenvironment.h"
#include "reportsviewmodel.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/appmanagertracking.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/userdefaults.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The reports screen over the session facade, the event log and the app manager the registry holds. */
class SessionReportsEnvironment final : public AppManagerTracking<ReportsEnvironment> {
public:
    explicit SessionReportsEnvironment(Registry &registry)
        : AppManagerTracking(registry.resolve<KVAppManager>())
        , m_auth(registry.resolve<KVAuthorization>())
        , m_events(registry.resolve<AnalyticsEventLogger>())
    {
    }

    [[nodiscard]] std::int64_t clientId() override
    {
        // The lock keeps the facade alive for this call only. Once the session has gone the id
        // reads 0, and the view model's per-client settings keys then end in 0.
        const auto auth = m_auth.lock();
        return auth ? auth->clientId() : 0;
    }
    [[nodiscard]] QString currencyCode() override
    {
        const auto auth = m_auth.lock();
        // A missing session and a session without a code both give an empty string, which
        // ReportsViewModel::currencyCode turns into USD.
        return auth ? auth->currencyCode().value_or(QString()) : QString();
    }
    [[nodiscard]] int weekStart() override
    {
        const auto auth = m_auth.lock();
        // Without a session the week start falls back to 0, which the view model passes on to
        // reportWeekStart like any other value.
        return auth ? int(auth->weekStart()) : 0;
    }
    [[nodiscard]] Instant now() override { return Instant::now(); }
    void logViewed() override
    {
        if (m_events)
            m_events->logProformaViewed();
    }

private:
    // Weak, so a screen still open does not keep the session's facade alive; the event log below
    // is shared and stays usable as long as this environment does.
    std::weak_ptr<KVAuthorization> m_auth;
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The dashboard over the session's modules, the side menu, the event log and the app manager. */
class SessionDashboardEnvironment final : public AppManagerTracking<DashboardEnvironment> {
public:
    SessionDashboardEnvironment(Registry &registry, std::function<void(AppModule)> open)
        : AppManagerTracking(registry.resolve<KVAppManager>())
        , m_session(registry.resolve<AuthCacheLayer>())
        , m_open(std::move(open))
        , m_events(registry.resolve<AnalyticsEventLogger>())
    {
    }

    [[nodiscard]] bool isEnabled(AppModule module) override
    {
        // Without a session every module counts as disabled.
        const auto layer = m_session.lock();
        return layer && layer->isEnabled(module);
    }
    void openModule(AppModule module) override
    {
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (m_open)
            m_open(module);
    }
    [[nodiscard]] Instant now() override { return Instant::now(); }
    void logViewed() override
    {
        if (m_events)
            m_events->logDashboardViewed();
    }

private:
    std::weak_ptr<AuthCacheLayer> m_session;
    std::function<void(AppModule)> m_open;
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The report's screen: its model lives as long as the module shows it. */
class ReportsModuleCoordinator final : public ModuleCoordinator {
public:
    ReportsModuleCoordinator(
        Registry &registry, UserInterfaceIdiom idiom, std::shared_ptr<ReportsWeekAcrossStoreSwitch> keptWeek)
        : m_registry(registry), m_idiom(idiom), m_keptWeek(std::move(keptWeek))
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto cache = m_registry.resolve<KVDataCache>();
        ReportsViewModel::Dependencies deps;
        // The local shared pointer ends with this method and the model gets only a QPointer, which
        // turns null when the cache is destroyed. That is why the model tests it before each use.
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.environment = std::make_shared<SessionReportsEnvironment>(m_registry);
        deps.defaults = &UserDefaults::standard();
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        // Every report model gets the same holder: on a tablet's store switch the old model writes
        // its week there, and the next one takes it in its constructor.
        deps.weekAcrossStoreSwitch = m_keptWeek;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Reports/qml/ReportsModuleScreen.qml"_s,
            new ReportsViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
    std::shared_ptr<ReportsWeekAcrossStoreSwitch> m_keptWeek;
};

/** The dashboard's screen: its model lives as long as the module shows it. */
class DashboardModuleCoordinator final : public ModuleCoordinator {
public:
    DashboardModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom, std::function<void(AppModule)> open)
        : m_registry(registry), m_idiom(idiom), m_open(std::move(open))
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto cache = m_registry.resolve<KVDataCache>();
        DashboardViewModel::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        // The callback is copied into the environment, so a card can still open its module after
        // this coordinator is gone.
        deps.environment = std::make_shared<SessionDashboardEnvironment>(m_registry, m_open);
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Reports/qml/DashboardModuleScreen.qml"_s,
            new DashboardViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
    std::function<void(AppModule)> m_open;
};

} // namespace

// An interface's destructor needs a body even if it is declared pure, because the destructor of
// each derived class calls it.
DashboardEnvironment::~DashboardEnvironment() = default;

ReportsEnvironment::~ReportsEnvironment() = default;

void registerReportsModule(ModuleContext &context)
{
    CoordinatorFactory &factory = context.coordinators;
    Registry &registry = context.registry;
    const UserInterfaceIdiom idiom = context.idiom;
    const std::function<void(AppModule)> &openModule = context.selectModule;
    // The capture's initializer runs once, at registration, so all report coordinators share one
    // kept week. Made inside the lambda's body, each opening would get a fresh holder and the week
    // would be lost on a store switch.
    factory.registerCoordinator(
        AppModule::reports,
        [&registry, idiom, keptWeek = std::make_shared<ReportsWeekAcrossStoreSwitch>()] {
            return std::make_shared<ReportsModuleCoordinator>(registry, idiom, keptWeek);
        },
        CoordinatorFactory::Opens::always);
    // Although openModule names a reference, the closure captures a copy of the function, so it
    // does not need the context's member later and does not see later changes to it. The registry
    // is captured by reference.
    factory.registerCoordinator(
        AppModule::dashboard,
        [&registry, idiom, openModule] {
            return std::make_shared<DashboardModuleCoordinator>(registry, idiom, openModule);
        },
        CoordinatorFactory::Opens::always);
}

} // namespace kv
