/*
 * Registers the module that opens the employee's request list and builds what that list needs. A
 * coordinator keeps the registry, the network environment and the device idiom until the module
 * starts. Starting it resolves the session's services, builds a requests model over the data cache
 * and a time-off layer, and hands both to a new controller paired with its QML screen. Analytics
 * and alerts reach the controller as callbacks and an environment object, so the services behind
 * them are chosen here.
 */
#include "timeoffregistrations.h"

#include "requestsmasterlistenvironment.h"
#include "requestsmasterlistviewcontroller.h"
#include "requestsmodel.h"

#include "datacache/kvdatacache.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "reachability/reachabilitybridge.h"
#include "uicomponents/alerts/alert.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The requests list over the screen's alert presenter and the app's reachability. */
class ScreenRequestsMasterListEnvironment final : public RequestsMasterListEnvironment {
public:
    // Alerts are held by shared ownership, the reachability bridge only by a weak pointer: this
    // object does not keep the bridge alive.
    ScreenRequestsMasterListEnvironment(
        std::shared_ptr<ScreenAlertPresenter> alerts, const std::shared_ptr<ReachabilityBridge> &reachability)
        : m_alerts(std::move(alerts)), m_reachability(reachability.get())
    {
    }

    void presentAlert(Alert alert) override { m_alerts->present(std::move(alert)); }
    // Without a bridge, whether none was passed or it has since been destroyed, the answer is
    // true, so the list behaves as if online.
    [[nodiscard]] bool isReachable() override { return !m_reachability || m_reachability->isReachable(); }

private:
    std::shared_ptr<ScreenAlertPresenter> m_alerts;
    QPointer<ReachabilityBridge> m_reachability;
};

/** The request list: its model and controller live as long as the module shows it. */
class TimeOffModuleCoordinator final : public ModuleCoordinator {
public:
    TimeOffModuleCoordinator(Registry &registry, NetworkEnvironment network, UserInterfaceIdiom idiom)
        : m_registry(registry), m_network(std::move(network)), m_idiom(idiom)
    {
    }

    // The coordinator keeps neither the model nor the controller, so each call builds a new pair
    // and carries nothing over from an earlier one.
    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        auto session = m_registry.resolve<AuthCacheLayer>();
        auto auth = m_registry.resolve<AuthorizationProtocol>();
        const auto cache = m_registry.resolve<KVDataCache>();
        RequestsMasterListViewController::Dependencies deps;
        // The model gets the data cache as a weak pointer. Once the cache is destroyed, a reload's
        // requests part ends in a CancellationError instead of touching it.
        deps.model = std::make_shared<RequestsModel>(
            QPointer<KVDataCache>(cache.get()), std::make_shared<TimeOffCacheLayer>(m_network, session), auth);
        deps.auth = auth;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.isBorrowed = session && session->isBorrowed();
        deps.trackEvent = [app = m_registry.resolve<KVAppManager>()](const QString &category, const QString &action,
                              const QString &label) { app->gaTrackEventCategory(category, action, label); };
        deps.trackScreen
            = [app = m_registry.resolve<KVAppManager>()](const QString &screen) { app->gaTrackScreen(screen); };
        // The registry is captured by reference and the logger resolved through it on use, so the
        // registry must outlive the controller that holds this callback.
        deps.logViewed = [&registry = m_registry] {
            AnalyticsEventLogger([&registry] {
                return registry.resolve<AnalyticsLoggerProtocol>();
            }).logTimeOffAndRequestsViewed();
        };
        deps.environment = std::make_shared<ScreenRequestsMasterListEnvironment>(
            m_registry.resolve<ScreenAlertPresenter>(), m_registry.resolve<ReachabilityBridge>());
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/TimeOff/qml/TimeOffModuleScreen.qml"_s,
            new RequestsMasterListViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    NetworkEnvironment m_network;
    UserInterfaceIdiom m_idiom;
};

} // namespace

// The interface's destructor is defined here; the environment class above needs it to link.
RequestsMasterListEnvironment::~RequestsMasterListEnvironment() = default;

// Only the coordinator type is registered here; the model and controller wait for startFlow.
void registerTimeOffModule(ModuleContext &context)
{
    registerModuleCoordinator<TimeOffModuleCoordinator>(context, AppModule::timeOffAndRequests);
}

} // namespace kv
