#include "reportsregistrations.h"

#include "dashboardviewmodel.h"
#include "reportsviewmodel.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/userdefaults.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The report's screen: its model lives as long as the module shows it. */
class ReportsModuleCoordinator final : public ModuleCoordinator {
public:
    ReportsModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto auth = m_registry.resolveOptional<KVAuthorization>();
        const auto cache = m_registry.resolveOptional<KVDataCache>();
        ReportsViewModel::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        const std::weak_ptr<KVAuthorization> weakAuth = auth;
        deps.clientId = [weakAuth]() -> std::int64_t {
            const auto a = weakAuth.lock();
            return a ? a->clientId() : 0;
        };
        deps.currencyCode = [weakAuth] {
            const auto a = weakAuth.lock();
            return a ? a->currencyCode().value_or(QString()) : QString();
        };
        deps.weekStart = [weakAuth] {
            const auto a = weakAuth.lock();
            return a ? int(a->weekStart()) : 0;
        };
        deps.storeZone = [weakAuth] {
            const auto a = weakAuth.lock();
            const QTimeZone zone(a ? a->clientTimeZoneName().toUtf8() : QByteArray());
            return zone.isValid() ? zone : QTimeZone::systemTimeZone();
        };
        deps.defaults = &UserDefaults::standard();
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        if (const auto events = m_registry.resolveOptional<AnalyticsEventLogger>())
            deps.logViewed = [events] { events->logProformaViewed(); };
        if (const auto manager = m_registry.resolveOptional<KVAppManager>()) {
            deps.trackScreen = [manager](const QString &screen) { manager->gaTrackScreen(screen); };
            deps.trackEvent = [manager](const QString &category, const QString &action, const QString &label) {
                manager->gaTrackEventCategory(category, action, label);
            };
        }
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Reports/qml/ReportsModuleScreen.qml"_s,
            new ReportsViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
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
        const auto cache = m_registry.resolveOptional<KVDataCache>();
        DashboardViewModel::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        const std::weak_ptr<AuthCacheLayer> session = m_registry.resolveOptional<AuthCacheLayer>();
        deps.isEnabled = [session](AppModule module) {
            const auto layer = session.lock();
            return layer && layer->isEnabled(module);
        };
        deps.openModule = m_open;
        if (const auto events = m_registry.resolveOptional<AnalyticsEventLogger>())
            deps.logViewed = [events] { events->logDashboardViewed(); };
        if (const auto manager = m_registry.resolveOptional<KVAppManager>()) {
            deps.trackScreen = [manager](const QString &screen) { manager->gaTrackScreen(screen); };
            deps.trackEvent = [manager](const QString &category, const QString &action, const QString &label) {
                manager->gaTrackEventCategory(category, action, label);
            };
        }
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

void registerReportsCoordinators(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom,
    std::function<void(AppModule)> openModule)
{
    factory.registerCoordinator(
        AppModule::reports, [&registry, idiom] { return std::make_shared<ReportsModuleCoordinator>(registry, idiom); });
    factory.registerCoordinator(AppModule::dashboard, [&registry, idiom, openModule] {
        return std::make_shared<DashboardModuleCoordinator>(registry, idiom, openModule);
    });
}

} // namespace kv
