#include "autopickupregistrations.h"

#include "autopickupviewmodel.h"

#include "datacache/kvdatacache.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/appmodule.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The rules screen: its model lives as long as the module shows it. */
class AutoPickupModuleCoordinator final : public ModuleCoordinator {
public:
    AutoPickupModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto cache = m_registry.resolveOptional<KVDataCache>();
        AutoPickupViewModel::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        if (const auto manager = m_registry.resolveOptional<KVAppManager>())
            deps.trackScreen = [manager](const QString &screen) { manager->gaTrackScreen(screen); };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Offers/qml/AutoPickupModuleScreen.qml"_s,
            new AutoPickupViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerAutoPickupCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom)
{
    factory.registerCoordinator(AppModule::autoPickup,
        [&registry, idiom] { return std::make_shared<AutoPickupModuleCoordinator>(registry, idiom); });
}

} // namespace kv
