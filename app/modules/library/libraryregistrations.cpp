/*
 * Connects the document library to the app's registry and coordinator factory. Registration only
 * stores two factories; nothing of the screen is built at that point. When the module's flow
 * starts, the coordinator resolves the model's dependencies from the registry, the download
 * service among them, and returns the QML screen together with a new model.
 */
#include "libraryregistrations.h"

#include "libraryservice.h"
#include "libraryviewmodel.h"

#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include "mobilecore/cachelayers/librarycachelayerprotocol.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "reachability/reachabilitybridge.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The library screen: its model lives as long as the module shows it. */
class LibraryModuleCoordinator final : public ModuleCoordinator {
public:
    LibraryModuleCoordinator(Registry &registry, NotificationCenter *center) : m_registry(registry), m_center(center) {}

    // Each call builds a new model with freshly resolved dependencies, so the services must be
    // registered before the flow starts.
    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        LibraryViewModel::Dependencies deps;
        deps.cache = m_registry.resolve<LibraryCacheLayerProtocol>();
        deps.service = m_registry.resolve<LibraryServiceProtocol>();
        deps.auth = m_registry.resolve<AuthorizationProtocol>();
        deps.logger = m_registry.resolve<AnalyticsLoggerProtocol>();
        // Only the plain pointer is passed on, without a share in ownership: the bridge must be
        // kept alive elsewhere while the model uses it.
        deps.reachability = m_registry.resolve<ReachabilityBridge>().get();
        deps.center = m_center;
        // Returns whether the desktop accepted the file, which the preview turns into its failure
        // text.
        deps.openWithDesktop = [](const QUrl &file) { return QDesktopServices::openUrl(file); };
        deps.selectStore = m_registry.resolve<SelectStoreViewModelProtocol>();
        deps.selectStoreSpinner = m_registry.resolve<SpinnerPresenterProtocol>();
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Library/qml/LibraryModuleScreen.qml"_s,
            new LibraryViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    NotificationCenter *m_center;
};

} // namespace

// The coordinator's factory keeps a reference to the registry and a plain pointer to the
// notification centre, so both must outlive it. The service's factory holds its own copy of the
// network environment.
void registerLibraryModule(ModuleContext &context)
{
    CoordinatorFactory &factory = context.coordinators;
    Registry &registry = context.registry;
    const NetworkEnvironment &network = context.services.network;
    NotificationCenter *center = context.services.notifications;
    // A new service for each screen; the downloaded documents stay in the app's own folder.
    registry.registerService<LibraryService, LibraryServiceProtocol>(Registry::Scope::graph, [network](Resolver &r) {
        // Looked up when a service is made, not at registration. The folder itself is created by
        // the first download.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return std::make_shared<LibraryService>(
            network, r.resolve<AuthCacheLayer>(), QDir(documents + u"/Documents/Library"_s));
    });
    factory.registerCoordinator(AppModule::library,
        [&registry, center] { return std::make_shared<LibraryModuleCoordinator>(registry, center); });
}

} // namespace kv
