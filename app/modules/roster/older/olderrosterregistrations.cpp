/*
 * Registers the roster module and assembles its first screen from the app's services. startFlow
 * resolves the services, fills the data manager's dependencies, wraps the manager into those of
 * the day controller, and picks the chart or the list controller by device idiom. Both share one
 * QML page. Each startFlow builds a new manager and controller, so no roster state passes from one
 * opening to the next through them.
 */
#include "olderrosterregistrations.h"

#include "daynotesrequest.h"
#include "olderrosterchartviewcontroller.h"
#include "olderrosterenvironment.h"
#include "olderrosterlistviewcontroller.h"
#include "rosterdatamanager.h"

#include "datacache/kvdatacache.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicore/photos/photocache.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alert.h"
#include "foundation/clock.h"

#include <QJSEngine>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The older roster over the screen's alert presenter and the device's clock. */
class DeviceOlderRosterEnvironment final : public OlderRosterEnvironment {
public:
    DeviceOlderRosterEnvironment(std::shared_ptr<ScreenAlertPresenter> alerts, std::shared_ptr<KVAppManager> app)
        : m_alerts(std::move(alerts)), m_app(std::move(app))
    {
    }

    void presentAlert(Alert alert) override { m_alerts->present(std::move(alert)); }
    [[nodiscard]] QDate today() override { return clockToday(); }
    [[nodiscard]] Instant now() override { return Instant::now(); }
    void trackScreen(const QString &screenName) override
    {
        // Without an app manager, screens go unrecorded and the roster works as before.
        if (m_app)
            m_app->gaTrackScreen(screenName);
    }

private:
    std::shared_ptr<ScreenAlertPresenter> m_alerts;
    std::shared_ptr<KVAppManager> m_app;
};

/** The older roster's first screen: its data manager and controller live as long as the module shows it. */
class OlderRosterModuleCoordinator final : public ModuleCoordinator {
public:
    // The registry is kept by reference and read in startFlow, so it must outlive the coordinator.
    OlderRosterModuleCoordinator(Registry &registry, NetworkEnvironment network, UserInterfaceIdiom idiom)
        : m_registry(registry), m_network(std::move(network)), m_idiom(idiom)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        auto session = m_registry.resolve<AuthCacheLayer>();
        // An authorization object must be registered before the flow starts, because its client
        // and user ids are read below at once.
        auto auth = m_registry.resolve<AuthorizationProtocol>();
        const auto cache = m_registry.resolve<KVDataCache>();
        RosterDataManager::Dependencies data;
        // The QPointer does not own the cache and turns null when the cache is destroyed.
        data.dataCache = QPointer<KVDataCache>(cache.get());
        // The request holds the session weakly, so it does not prolong the session's life. Its
        // client id comes through a function that asks auth at the time of the call and keeps auth
        // alive, unlike data.clientId below, which is a copy taken now.
        data.dayNotes = std::make_shared<const DayNotesRequest>(
            m_network, std::weak_ptr<AuthSession>(session), [auth] { return auth->clientId(); });
        data.standardDefaults = &UserDefaults::standard();
        data.clientId = QString::number(auth->clientId());
        data.userId = QString::number(auth->userId());
        const auto app = m_registry.resolve<KVAppManager>();
        // trackEvent stays unset when there is no app manager; otherwise the function shares
        // ownership of it.
        if (app)
            data.trackEvent = [app](const QString &category, const QString &action, const QString &label) {
                app->gaTrackEventCategory(category, action, label);
            };
        OlderRosterDay::Dependencies deps;
        // The cache pointer must be copied before the next line moves data into the manager.
        deps.dataCache = data.dataCache;
        deps.manager = std::make_shared<RosterDataManager>(std::move(data));
        // Notes show when they were written at the store; a name that names no zone leaves the device's.
        if (const QTimeZone store(auth->clientTimeZoneName().toUtf8()); store.isValid())
            deps.storeZone = store;
        deps.auth = auth;
        deps.contactActions = m_registry.resolve<ContactActionsServiceProtocol>();
        deps.photos = m_registry.resolve<PhotoCache>();
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.environment
            = std::make_shared<DeviceOlderRosterEnvironment>(m_registry.resolve<ScreenAlertPresenter>(), app);
        const QString page = u"qrc:/qt/qml/Kelvaro/OlderRoster/qml/OlderRosterModuleScreen.qml"_s;
        // A phone shows the day as a list, a tablet as a chart: each screen holds only its own rows.
        if (m_idiom == UserInterfaceIdiom::pad) {
            auto *chart = new OlderRosterChartViewController(std::move(deps));
            ModuleRootScreen screen = moduleRootScreen<OlderRosterDay>(page, chart, u"controller"_s);
            // The page gets the same object twice: as the common OlderRosterDay under
            // "controller", and under its concrete type here, through which it reaches what the
            // chart alone offers. A phone's page gets "listController" instead, so the property
            // that is set tells the two apart.
            screen.properties.insert(u"chartController"_s, QVariant::fromValue(chart));
            return screen;
        }
        auto *list = new OlderRosterListViewController(std::move(deps));
        ModuleRootScreen screen = moduleRootScreen<OlderRosterDay>(page, list, u"controller"_s);
        screen.properties.insert(u"listController"_s, QVariant::fromValue(list));
        return screen;
    }

private:
    Registry &m_registry;
    NetworkEnvironment m_network;
    UserInterfaceIdiom m_idiom;
};

} // namespace

OlderRosterEnvironment::~OlderRosterEnvironment() = default;

void registerOlderRosterModule(ModuleContext &context)
{
    // Ties the coordinator to the roster module's identifier; nothing of the roster is built until
    // startFlow runs.
    registerModuleCoordinator<OlderRosterModuleCoordinator>(context, AppModule::roster);
}

} // namespace kv
