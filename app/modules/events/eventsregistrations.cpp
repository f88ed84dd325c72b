#include "eventsregistrations.h"

#include "eventsviewmodel.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/appmodule.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The events list: its model lives as long as the module shows it. */
class EventsModuleCoordinator final : public ModuleCoordinator {
public:
    EventsModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto cache = m_registry.resolveOptional<KVDataCache>();
        const std::weak_ptr<KVAuthorization> weakAuth = m_registry.resolveOptional<KVAuthorization>();
        EventsViewModel::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.storeZone = [weakAuth] {
            const auto a = weakAuth.lock();
            const QTimeZone zone(a ? a->clientTimeZoneName().toUtf8() : QByteArray());
            return zone.isValid() ? zone : QTimeZone::systemTimeZone();
        };
        deps.mayEditEvents = [weakAuth] {
            const auto a = weakAuth.lock();
            return a && a->hasEmployeePermission(KV_PERM::editEvents);
        };
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        if (const auto manager = m_registry.resolveOptional<KVAppManager>())
            deps.trackScreen = [manager](const QString &screen) { manager->gaTrackScreen(screen); };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Events/qml/EventsModuleScreen.qml"_s,
            new EventsViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerEventsCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom)
{
    factory.registerCoordinator(AppModule::eventsCalendar,
        [&registry, idiom] { return std::make_shared<EventsModuleCoordinator>(registry, idiom); });
}

} // namespace kv
