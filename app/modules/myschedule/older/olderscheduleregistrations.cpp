/*
 * Registers the filter store, the widget center and the module's coordinator, each as a factory
 * the registry calls when it needs one. Opening the module runs startFlow(), which gathers the
 * session's services into the helper's dependencies, nests those in the list controller's
 * dependencies and hands the new controller to the QML root screen. The facade and the app manager
 * are held weakly, so the screen does not prolong their lives. The registry is held by reference
 * throughout and has to outlive the coordinator and the screens it starts.
 */
#include "olderscheduleregistrations.h"

#include "availableshiftsfilter.h"
#include "olderscheduleenvironment.h"
#include "olderschedulelistviewcontroller.h"

#include "authorization/kvauthorization.h"
#include "calendarsync/calendarsynctype.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "datacache/kvdatacache.h"
#include "myschedule/broadcastmessagelistviewmodel.h"
#include "myschedule/myscheduleapprovedtimeoffsservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/tradeflowsprotocol.h"
#include "pay/payscreens.h"
#include "pay/zantoapplinker.h"
#include "services/estimatedearingsservice.h"
#include "services/estimatedearningsshiftconverter.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/client/clientservice.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/offers/offersservice.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/upcoming/widgetcenter.h"
#include "mobilecore/util/appgroup.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alert.h"

#include "foundation/instant.h"

#include <QDateTime>
#include <QJSEngine>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv {

// The session class below needs this definition, since its own destructor ends by running the base
// one.
OlderScheduleEnvironment::~OlderScheduleEnvironment() = default;

namespace {

/** The older schedule over the session facade's week start, the kit's clock and the app's widget reload. */
class SessionOlderScheduleEnvironment final : public OlderScheduleEnvironment {
public:
    // Either argument may be empty: an expired facade and an unset reload are both handled at the
    // time of the call, not here.
    SessionOlderScheduleEnvironment(std::weak_ptr<KVAuthorization> facade, std::function<void()> reload)
        : m_facade(std::move(facade)), m_reload(std::move(reload))
    {
    }

    // Reads the facade on each call, so a changed week start shows at the next question. Once the
    // facade is gone the answer is 1.
    [[nodiscard]] int weekStart() override
    {
        const auto held = m_facade.lock();
        return held ? int(held->weekStart()) : 1;
    }
    // The clock's milliseconds since the epoch become a date-time in UTC; callers that need a
    // local day have to convert it, since near midnight the UTC date can differ from the local
    // one.
    [[nodiscard]] QDateTime now() override
    {
        return QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), QTimeZone::utc());
    }
    void reloadWidgetTimelines() override
    {
        // Calling an empty std::function throws, so a context that supplies no widget reload has
        // to be skipped here.
        if (m_reload)
            m_reload();
    }

private:
    // Weak, so a schedule left open does not keep the facade alive.
    std::weak_ptr<KVAuthorization> m_facade;
    std::function<void()> m_reload;
};

/** The oldest schedule's first screen: its helper and controller live as long as the module shows it. */
class OlderScheduleModuleCoordinator final : public ModuleCoordinator {
public:
    OlderScheduleModuleCoordinator(Registry &registry, std::function<void()> reload, UserInterfaceIdiom idiom)
        : m_registry(registry), m_reload(std::move(reload)), m_idiom(idiom)
    {
    }

    // Builds a fresh helper description and controller on each call; nothing from an earlier
    // opening is kept in the coordinator. The required services are resolved with resolve, the
    // ones the module can do without with resolveOptional, and the latter leave their feature
    // unset when absent.
    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        auto auth = m_registry.resolve<AuthorizationProtocol>();
        auto clientCache = m_registry.resolve<ClientCacheLayerProtocol>();
        MyScheduleHelper::Dependencies helper;
        // The guarded pointer does not own the cache: it turns null when the cache is destroyed,
        // so users of it have to check before each use.
        helper.dataCache = QPointer<KVDataCache>(m_registry.resolve<KVDataCache>().get());
        helper.auth = auth;
        helper.timeOffs = m_registry.resolve<MyScheduleApprovedTimeOffsServiceProtocol>();
        helper.offers = m_registry.resolve<OffersServiceProtocol>();
        helper.clientCache = clientCache;
        helper.shiftsCache = m_registry.resolve<ShiftsCacheLayerProtocol>();
        helper.ewaCache = m_registry.resolve<EWACacheLayerProtocol>();
        // Built from the same auth and client cache objects the helper receives, so earnings are
        // converted against the same session the helper reads.
        helper.converter = std::make_shared<EstimatedEarningsShiftConverter>(auth, clientCache);
        helper.earnings = m_registry.resolve<EstimatedEaringsServiceProtocol>();
        // The widget's values go to the app group's defaults, while the filter store registered
        // below uses the standard ones.
        helper.widgetDefaults = UserDefaults::groupHostedAppUserDefaults();
        helper.filterDataSource = m_registry.resolve<AvailableShiftsFilterDataSourceProtocol>();
        // Without the trades module's flows the day releases through its own sheet.
        helper.tradeFlows = m_registry.resolveOptional<MyScheduleTradeFlowsProtocol>();
        // A new environment for each opening; it takes a copy of the reload callback, so it does
        // not depend on this coordinator staying alive.
        helper.environment
            = std::make_shared<SessionOlderScheduleEnvironment>(m_registry.resolve<KVAuthorization>(), m_reload);
        OlderScheduleListViewController::Dependencies deps;
        // helper is moved from here on, so every field of it has to be filled above this line.
        deps.helper = std::move(helper);
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.clientService = m_registry.resolve<ClientServiceProtocol>();
        deps.scheduleStore = m_registry.resolve<MyScheduleStoreProtocol>();
        deps.trackScreen = broadcastScreenTracker(m_registry);
        // The callback holds the manager weakly and locks it for the length of one call; an event
        // that arrives after the manager is gone is dropped.
        deps.trackEvent = [manager = std::weak_ptr<KVAppManager>(m_registry.resolve<KVAppManager>())](
                              const QString &category, const QString &action, const QString &label) {
            if (const auto current = manager.lock())
                current->gaTrackEventCategory(category, action, label);
        };
        deps.analytics = m_registry.resolve<AnalyticsLoggerProtocol>();
        deps.widgetCenter = m_registry.resolve<WidgetCenterProtocol>();
        deps.widgetHelpHost = QStringLiteral(KV_WIDGET_HELP_HOST);
        deps.zantoLinker = m_registry.resolve<ZantoAppLinker>();
        deps.contactActions = m_registry.resolve<ContactActionsServiceProtocol>();
        deps.spinner = m_registry.resolve<SpinnerPresenterProtocol>();
        // The capture refers to the registry itself, not to the coordinator's member, so the
        // callback still works after the coordinator is destroyed.
        deps.loadPayModal = [&registry = m_registry](Instant week, std::shared_ptr<MyPayModalEnvironment> environment) {
            loadMyPayModal(registry, week, std::move(environment));
        };
        // Without a sync proxy startCalendarSync stays empty, and whoever calls it has to test it
        // first. With one, the lambda shares ownership and keeps the proxy alive as long as the
        // controller's dependencies.
        if (const auto sync = m_registry.resolveOptional<ShiftsCalendarSyncProxy>())
            deps.startCalendarSync = [sync] { sync->startSync(int(CalendarSyncType::scheduleLoaded)); };
        // Shares ownership of the presenter, so an alert can be raised for as long as the callback
        // exists.
        deps.presentAlert
            = [alerts = m_registry.resolve<ScreenAlertPresenter>()](Alert alert) { alerts->present(std::move(alert)); };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/OlderSchedule/qml/OlderScheduleModuleScreen.qml"_s,
            new OlderScheduleListViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    std::function<void()> m_reload;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerOlderScheduleModule(ModuleContext &context)
{
    Registry &registry = context.registry;
    registry.registerService<AvailableShiftsFilterDataSource, AvailableShiftsFilterDataSourceProtocol>(
        Registry::Scope::graph,
        [](Resolver &) { return std::make_shared<AvailableShiftsFilterDataSource>(UserDefaults::standard()); });
    // When the app group has no container, the center is built with an empty path rather than
    // failing to resolve.
    registry.registerService<WidgetCenter, WidgetCenterProtocol>(Registry::Scope::graph,
        [](Resolver &) { return std::make_shared<WidgetCenter>(AppGroup::containerPath().value_or(QString())); });
    // Reload and idiom are copied out of the context, so the context need not outlive this call;
    // the registry is captured by reference and must.
    context.coordinators.registerCoordinator(
        AppModule::mySchedule,
        [&registry, reload = context.reloadWidgetTimelines, idiom = context.idiom] {
            return std::make_shared<OlderScheduleModuleCoordinator>(registry, reload, idiom);
        },
        CoordinatorFactory::Opens::always);
}

void purgeOlderScheduleData(Registry &registry)
{
    // Purging through a newly resolved store still reaches the saved filter, because each store
    // the factory makes works on the same standard defaults.
    registry.resolve<AvailableShiftsFilterDataSourceProtocol>()->purgeAll();
}

} // namespace kv
