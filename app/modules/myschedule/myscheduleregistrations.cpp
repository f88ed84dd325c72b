/*
 * Wires the schedule module into the app: it hands the registry a factory for each of the module's
 * services and gives the coordinator factory one opener per schedule design. The factories take
 * their collaborators from the Resolver they are called with, and get the network and notification
 * centre by capture. The small adapter classes at the top put the schedule's service, bus and
 * coordinator behind interfaces that the calendar sync, the store switcher and the module front
 * ask for. The event bus has application scope, while the cache layers and the services built on
 * them have graph scope.
 */
#include "myscheduleregistrations.h"

#include "myscheduleapprovedtimeoffsservice.h"
#include "myschedulecontainerviewmodel.h"
#include "myschedulecoordinator.h"
#include "myscheduleservice.h"
#include "myscheduleaction.h"
#include "myschedulestore.h"
#include "shifttradeservice.h"
#include "timeoffservice.h"
#include "zantoofferservice.h"

#include "classic/classicscheduleenvironment.h"
#include "daydetails/myscheduledetailsservice.h"
#include "daydetails/shiftoverlapsservice.h"
#include "weeks/myscheduleweeksenvironment.h"

#include "authorization/authorization.h"
#include "authorization/kvauthorization.h"
#include "calendarsync/shiftscalendarsyncservice.h"

#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/registry.h"
#include "shell/selectstore/storeswitchrequests.h"

#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

namespace {

// The calendar sync's schedule: the schedule module's service, as the sync asks for it.
class ScheduleCalendarSource final : public CalendarScheduleSource {
public:
    explicit ScheduleCalendarSource(std::shared_ptr<MyScheduleServiceProtocol> schedule)
        : m_schedule(std::move(schedule))
    {
    }
    QCoro::Task<std::vector<std::shared_ptr<ShiftDTO>>> fetchAllEmployeeShifts(
        RefreshPolicy policy, int weeksCount) override
    {
        // The service's task is returned without being awaited, so this override is no coroutine
        // itself and policy and weeksCount reach the service unchanged.
        return m_schedule->fetchAllEmployeeShifts(policy, weeksCount);
    }
    QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(RefreshPolicy policy) override
    {
        return m_schedule->fetchScheduleConfig(policy);
    }

private:
    std::shared_ptr<MyScheduleServiceProtocol> m_schedule;
};

// "Switch Stores" on the schedule's bus, as the store switcher listens for it.
class ScheduleStoreSwitchRequests final : public StoreSwitchRequests {
public:
    explicit ScheduleStoreSwitchRequests(std::shared_ptr<MyScheduleStoreProtocol> bus) : m_bus(std::move(bus)) {}
    QMetaObject::Connection subscribe(const QObject *context, std::function<void()> listener) override
    {
        // The listener is moved into the bus's callback, which does not capture this adapter. The
        // caller's context goes straight to the bus, and the returned connection lets the caller
        // end the subscription.
        return m_bus->subscribe(context, [listener = std::move(listener)](const MyScheduleAction &action) {
            // The bus carries other kinds of action too; without this test each of them would open
            // the store switcher.
            if (action.kind == MyScheduleAction::Kind::switchStore)
                listener();
        });
    }

private:
    std::shared_ptr<MyScheduleStoreProtocol> m_bus;
};

// The schedule's coordinator as the module front asks for it.
class MyScheduleModuleCoordinator final : public ModuleCoordinator {
public:
    explicit MyScheduleModuleCoordinator(std::shared_ptr<MyScheduleCoordinator> coordinator)
        : m_coordinator(std::move(coordinator))
    {
    }
    [[nodiscard]] ModuleRootScreen startFlow() override { return m_coordinator->moduleRootScreen(); }

private:
    // Shared ownership keeps the coordinator alive for as long as the module front holds this
    // wrapper.
    std::shared_ptr<MyScheduleCoordinator> m_coordinator;
};

} // namespace

// Defaulted out of line, so the program needs exactly this one definition; without it the
// destructor would be missing at link time.
ClassicScheduleEnvironment::~ClassicScheduleEnvironment() = default;

MyScheduleWeeksEnvironment::~MyScheduleWeeksEnvironment() = default;

void registerMyScheduleModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    Registry &registry = context.registry;
    const AppServices &services = context.services;
    // Copied as a raw pointer into the bus factory and both coordinator factories, so the
    // notification centre has to outlive them.
    NotificationCenter *center = services.notifications;
    // Application scope matters here: the store switch adapter and the schedule have to meet on
    // the same bus, or an action posted on one instance would not reach listeners on another.
    registry.registerService<MyScheduleStore, MyScheduleStoreProtocol>(
        Scope::application, [center](Resolver &) { return std::make_shared<MyScheduleStore>(center); });
    registry.registerService<ScheduleStoreSwitchRequests, StoreSwitchRequests>(Scope::application, [](Resolver &r) {
        return std::make_shared<ScheduleStoreSwitchRequests>(r.resolve<MyScheduleStoreProtocol>());
    });
    // The init-capture copies services.network, so the factory holds no reference to the context's
    // services once this function has returned.
    registry.registerService<EWACacheLayer, EWACacheLayerProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            // A null session still gives a layer; it is then just not enrolled for purging. The
            // enrolment sits inside the factory, so each layer it builds is enrolled, not only the
            // first.
            auto session = r.resolve<AuthCacheLayer>();
            auto layer = std::make_shared<EWACacheLayer>(network, session);
            // A logout empties this instance too.
            if (session)
                session->addPurgeable(layer);
            return layer;
        });
    // Asks for the pay-card layer by its concrete type, not its protocol, so the registration
    // above has to keep naming both.
    registry.registerService<ZantoOfferService, ZantoServiceProtocol>(Scope::graph, [](Resolver &r) {
        return std::make_shared<ZantoOfferService>(r.resolve<AuthCacheLayer>(), r.resolve<EWACacheLayer>());
    });
    registry.registerService<ShiftTradeService, ShiftTradeServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ShiftTradeService>(network, r.resolve<AuthCacheLayer>());
        });
    // The week list's reads: the schedule, offer and auto-trade layers, emptied by a logout.
    const auto purgedLayer = [network = services.network]<class Layer>(Resolver &r) {
        auto session = r.resolve<AuthCacheLayer>();
        auto layer = std::make_shared<Layer>(network, session);
        if (session)
            session->addPurgeable(layer);
        return layer;
    };
    // Layer appears in none of the lambda's parameters and cannot be deduced, so it has to be
    // given through an explicit operator() call. The lambda is captured by value because the local
    // one ends with this function.
    registry.registerService<MyScheduleCacheLayer, MyScheduleCacheLayerProtocol>(
        Scope::graph, [purgedLayer](Resolver &r) { return purgedLayer.operator()<MyScheduleCacheLayer>(r); });
    registry.registerService<OffersCacheLayer, OffersCacheLayerProtocol>(
        Scope::graph, [purgedLayer](Resolver &r) { return purgedLayer.operator()<OffersCacheLayer>(r); });
    registry.registerService<AutoTradesCacheLayer, AutoTradesCacheLayerProtocol>(
        Scope::graph, [purgedLayer](Resolver &r) { return purgedLayer.operator()<AutoTradesCacheLayer>(r); });
    // The three cache layers are resolved by protocol, so the service reads through the layers
    // registered above, which a logout empties.
    registry.registerService<MyScheduleService, MyScheduleServiceProtocol>(Scope::graph, [](Resolver &r) {
        return std::make_shared<MyScheduleService>(r.resolve<AuthorizationProtocol>(),
            r.resolve<MyScheduleCacheLayerProtocol>(), r.resolve<OffersCacheLayerProtocol>(),
            r.resolve<AutoTradesCacheLayerProtocol>(), r.resolve<ShiftTradeServiceProtocol>());
    });
    // Each day's details get a gateway with schedule and offer layers of their own.
    registry.registerService<MyScheduleDetailsService, MyScheduleDetailsServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            auto session = r.resolve<AuthCacheLayer>();
            // The schedule, offer and shift layers are constructed directly and bypass the
            // registrations, so they are different objects from the ones the week list reads. Only
            // the client and employee layers come from the registry. The entries are positional.
            MyScheduleDetailsService::Layers layers{
                std::make_shared<MyScheduleCacheLayer>(network, session),
                r.resolve<ClientCacheLayerProtocol>(),
                r.resolve<EmployeeCacheLayerProtocol>(),
                std::make_shared<OffersCacheLayer>(network, session),
                std::make_shared<ShiftsCacheLayer>(network, session),
            };
            return std::make_shared<MyScheduleDetailsService>(
                r.resolve<AuthorizationProtocol>(), std::move(layers), network, session);
        });
    // The overlap check loads the day afresh through a gateway of its own.
    registry.registerService<ShiftOverlapsService, ShiftOverlapsServiceProtocol>(Scope::graph, [](Resolver &r) {
        return std::make_shared<ShiftOverlapsService>(
            r.resolve<AuthorizationProtocol>(), r.resolve<MyScheduleDetailsServiceProtocol>());
    });
    registry.registerService<TimeOffService, TimeOffServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<TimeOffService>(network, r.resolve<AuthCacheLayer>());
        });
    // The approved time off the week list shows on its days.
    registry.registerService<MyScheduleApprovedTimeOffsService, MyScheduleApprovedTimeOffsServiceProtocol>(
        Scope::graph, [](Resolver &r) {
            return std::make_shared<MyScheduleApprovedTimeOffsService>(r.resolve<TimeOffServiceProtocol>(),
                r.resolve<AuthorizationProtocol>(), r.resolve<ClientCacheLayerProtocol>());
        });
    // The sync gets the schedule only through this adapter and so depends on two fetch calls, not
    // on the whole service protocol.
    registry.registerService<ScheduleCalendarSource, CalendarScheduleSource>(Scope::graph,
        [](Resolver &r) { return std::make_shared<ScheduleCalendarSource>(r.resolve<MyScheduleServiceProtocol>()); });

    // Both schedule designs (modules 11 and 42) open through the schedule's coordinator.
    for (const auto &[module, newDesign] :
        {std::pair(AppModule::myScheduleV1, false), std::pair(AppModule::myScheduleNewUI, true)}) {
        // registry is itself a reference, so this captures the context's registry and not a local;
        // the registry must outlive the factory. The other captures are copies, so each factory
        // keeps its own newDesign: false for myScheduleV1, true for myScheduleNewUI.
        context.coordinators.registerCoordinator(module, [&registry, center, idiom = context.idiom, newDesign] {
            MyScheduleCoordinator::Dependencies deps;
            deps.registry = &registry;
            deps.notificationCenter = center;
            deps.idiom = idiom;
            // Each run of this factory asks for a coordinator and wraps it; nothing is kept here
            // from one run to the next.
            return std::make_shared<MyScheduleModuleCoordinator>(MyScheduleCoordinator::create(newDesign, deps));
        });
    }
}

} // namespace kv
