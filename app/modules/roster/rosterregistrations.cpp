/*
 * Adds the roster to the app's module system: it registers a factory for the rosterV1 module and,
 * when that module starts, assembles its first screen. Registration only stores a lambda; services
 * are looked up when startFlow() runs, so the registry needs them by then, not earlier.
 * startFlow() gathers them into one Dependencies value, builds the model and moves the whole set
 * into a new controller, which goes to the QML screen under the name "controller".
 */
#include "rosterregistrations.h"

#include "rostermasterlistviewcontroller.h"

#include "roster/rostermodel.h"

#include "authorization/kvauthorization.h"

#include "shell/appmanager/kvappmanager.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alert.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The roster's first screen: the model and the screen's controller live as long as the module shows it. */
class RosterModuleCoordinator final : public ModuleCoordinator {
public:
    // Keeps the registry by reference, so the registry must outlive the coordinator; the network
    // value is the coordinator's own copy.
    RosterModuleCoordinator(Registry &registry, NetworkEnvironment network, UserInterfaceIdiom idiom)
        : m_registry(registry), m_network(std::move(network)), m_idiom(idiom)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        auto session = m_registry.resolve<AuthCacheLayer>();
        auto auth = m_registry.resolve<AuthorizationProtocol>();
        RosterMasterListViewController::Dependencies deps;
        deps.model = std::make_shared<RosterModel>(session, auth, m_network);
        deps.auth = auth;
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.contactActions = m_registry.resolve<ContactActionsServiceProtocol>();
        deps.analytics = m_registry.resolve<AnalyticsLoggerProtocol>();
        deps.minuteStep = int(m_registry.resolve<KVAuthorization>()->scheduleMinuteInterval());
        deps.serverOrigin = QUrl(m_registry.resolve<KVAppManager>()->baseURL());
        // The presenter is resolved once here and held by the lambda, so later alerts need no
        // registry lookup.
        deps.presentAlert
            = [alerts = m_registry.resolve<ScreenAlertPresenter>()](Alert alert) { alerts->present(std::move(alert)); };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Roster/qml/RosterModuleScreen.qml"_s,
            new RosterMasterListViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    NetworkEnvironment m_network;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerRosterModule(ModuleContext &context)
{
    CoordinatorFactory &factory = context.coordinators;
    Registry &registry = context.registry;
    const NetworkEnvironment &network = context.services.network;
    const UserInterfaceIdiom idiom = context.idiom;
    // The registry is captured by reference and must outlive the stored lambda; network and idiom
    // are copied, so later changes to the context do not reach it.
    factory.registerCoordinator(AppModule::rosterV1,
        [&registry, network, idiom] { return std::make_shared<RosterModuleCoordinator>(registry, network, idiom); });
}

} // namespace kv
