#include "storelogsregistrations.h"

#include "kvqtlmodel.h"
#include "storelogsviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "shell/registry/coordinatorfactory.h"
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

/** The module's screen with the model its list, detail and reply editor share. */
class StoreLogsModuleCoordinator final : public ModuleCoordinator {
public:
    StoreLogsModuleCoordinator(Registry &registry, StoreLogsModuleEnvironment environment)
        : m_registry(registry), m_environment(environment)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const std::shared_ptr<AuthorizationProtocol> auth = m_registry.resolveOptional<AuthorizationProtocol>();
        const auto dataCache = m_registry.resolveOptional<KVDataCache>();
        KVQTLModel::Dependencies modelDeps;
        modelDeps.cache = dataCache.get();
        modelDeps.hasEmployeePermission = [auth](KV_PERM p) { return auth && auth->hasEmployeePermission(p); };
        modelDeps.hasClientPermission = [auth](KV_PERM p) { return auth && auth->hasClientPermission(p); };
        modelDeps.timeZoneName = [auth] { return auth ? auth->clientTimeZoneName() : QString(); };
        StoreLogsViewController::Dependencies deps;
        deps.model = std::make_shared<KVQTLModel>(std::move(modelDeps));
        deps.user = [auth] {
            return auth ? KVQTLHelper::User{auth->userFullName(), auth->userId()} : KVQTLHelper::User{};
        };
        deps.isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        deps.network = m_environment.network.manager;
        deps.openWithDesktop = [](const QUrl &file) { return QDesktopServices::openUrl(file); };
        deps.photosEnabled = [auth] {
            const auto settings = auth ? auth->settings() : std::nullopt;
            return settings && settings->enableStoreLogAttachments();
        };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/StoreLogs/qml/StoreLogsModuleScreen.qml"_s,
            new StoreLogsViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    StoreLogsModuleEnvironment m_environment;
};

} // namespace

void registerStoreLogsCoordinator(
    CoordinatorFactory &factory, Registry &registry, StoreLogsModuleEnvironment environment)
{
    factory.registerCoordinator(AppModule::storeLogs,
        [&registry, environment] { return std::make_shared<StoreLogsModuleCoordinator>(registry, environment); });
}

} // namespace kv
