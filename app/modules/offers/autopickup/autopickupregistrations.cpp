/*
 * Connects the auto pick-up rules screen to the app's module registry. Registration ties the
 * coordinator to its module id, and the coordinator's startFlow() then gathers the cache, device
 * kind, store time zone and analytics from the registry and builds a new view model around them
 * for the QML page. The analytics adapter defined here passes the model's records on to the app's
 * own services.
 */
#include "autopickupregistrations.h"

#include "autopickupanalytics.h"
#include "autopickupviewmodel.h"

#include "datacache/kvdatacache.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/appmanagertracking.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The screens' records go to the app's event catalogue and its analytics client; either may be missing. */
class AutoPickupGraphAnalytics final : public AppManagerTracking<AutoPickupAnalytics> {
public:
    AutoPickupGraphAnalytics(std::shared_ptr<AnalyticsEventLogger> events, std::shared_ptr<KVAppManager> manager)
        : AppManagerTracking(std::move(manager)), m_events(std::move(events))
    {
    }

    // Without an event logger the view goes unrecorded and the screen works as usual.
    void logAutoPickupAndReleaseViewed() override
    {
        if (m_events)
            m_events->logAutoPickupAndReleaseViewed();
    }

private:
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The rules screen: its model lives as long as the module shows it. */
class AutoPickupModuleCoordinator final : public ModuleCoordinator {
public:
    // The registry is kept by reference, so it must still exist whenever startFlow() is called.
    AutoPickupModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto cache = m_registry.resolve<KVDataCache>();
        AutoPickupViewModel::Dependencies deps;
        // A QPointer does not keep the cache alive; it turns null once the cache is destroyed, and
        // users of it have to check.
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        // A name that names no zone leaves the device's.
        if (const auto auth = m_registry.resolve<AuthorizationProtocol>()) {
            // The zone is set only when the name makes a valid QTimeZone, so "America/Chicago" is
            // taken while a misspelt name leaves storeZone at its default.
            if (const QTimeZone store(auth->clientTimeZoneName().toUtf8()); store.isValid())
                deps.storeZone = store;
        }
        deps.analytics = std::make_shared<AutoPickupGraphAnalytics>(
            m_registry.resolve<AnalyticsEventLogger>(), m_registry.resolve<KVAppManager>());
        // Each call makes a new model, so no form or list state carries over from an earlier
        // opening. The page path is plain text that the compiler does not check against the QML
        // file.
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Offers/qml/AutoPickupModuleScreen.qml"_s,
            new AutoPickupViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerAutoPickupModule(ModuleContext &context)
{
    registerModuleCoordinator<AutoPickupModuleCoordinator>(context, AppModule::autoPickup);
}

} // namespace kv
