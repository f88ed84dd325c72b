/*
 * Connects the events calendar to the app's module registry. Registration ties a coordinator to
 * the calendar's module key; when its flow starts, the coordinator resolves the session's
 * services, wraps them in an environment and hands that, with the data cache, to a new view model
 * for the QML screen. The view model reaches rights, zone, clock and tracking through the
 * environment alone, so it needs no session types for them.
 */
#include "eventsregistrations.h"

#include "eventsenvironment.h"
#include "eventsviewmodel.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"
#include "shell/registry/registry.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/appmodule.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The events list over the session facade, the system clock, the event log and the app manager's screen tracking. */
class SessionEventsEnvironment final : public EventsEnvironment {
public:
    SessionEventsEnvironment(std::weak_ptr<KVAuthorization> auth, std::shared_ptr<KVAppManager> manager,
        std::shared_ptr<AnalyticsEventLogger> events)
        : m_auth(std::move(auth)), m_manager(std::move(manager)), m_events(std::move(events))
    {
    }

    [[nodiscard]] QTimeZone storeZone() override
    {
        // The authorization is held weakly and locked per call, so this object does not keep the
        // session alive. Once it is gone, the empty name gives an invalid zone and the device's
        // zone stands in.
        const auto a = m_auth.lock();
        const QTimeZone zone(a ? a->clientTimeZoneName().toUtf8() : QByteArray());
        return zone.isValid() ? zone : QTimeZone::systemTimeZone();
    }
    [[nodiscard]] bool mayEditEvents() override
    {
        // Without an authorization the answer is no, so editing is off by default.
        const auto a = m_auth.lock();
        return a && a->hasEmployeePermission(KV_PERM::editEvents);
    }
    [[nodiscard]] Instant now() override { return Instant::now(); }
    void logViewed() override
    {
        if (m_events)
            m_events->logEventsViewed();
    }
    void trackScreen(const QString &screen) override
    {
        if (m_manager)
            m_manager->gaTrackScreen(screen);
    }

private:
    std::weak_ptr<KVAuthorization> m_auth;
    std::shared_ptr<KVAppManager> m_manager;
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The events list: its model lives as long as the module shows it. */
class EventsModuleCoordinator final : public ModuleCoordinator {
public:
    EventsModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto cache = m_registry.resolve<KVDataCache>();
        EventsViewModel::Dependencies deps;
        // A QPointer does not own the cache: it turns null when the cache is destroyed, so users
        // check it before each use.
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        deps.environment = std::make_shared<SessionEventsEnvironment>(m_registry.resolve<KVAuthorization>(),
            m_registry.resolve<KVAppManager>(), m_registry.resolve<AnalyticsEventLogger>());
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Events/qml/EventsModuleScreen.qml"_s,
            new EventsViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    // Held by reference: the registry must outlive the coordinator, which resolves from it in
    // startFlow.
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

EventsEnvironment::~EventsEnvironment() = default;

void registerEventsModule(ModuleContext &context)
{
    registerModuleCoordinator<EventsModuleCoordinator>(context, AppModule::eventsCalendar);
}

} // namespace kv
