/*
 * Fills the registry with makers for the app's shared objects, services and cache layers. Makers
 * capture what they need from AppServices by value and ask the resolver for the rest when they
 * run, so modules can depend on each other whatever their order here. Whether an optional object
 * is registered is decided by the fields set at the time of the call; a field set later changes
 * nothing here. The session layer ties the parts together: services receive it, or null when there
 * is none, and cache layers that can be purged are also enlisted with it.
 */
#include "shell/registry/registerallservices.h"

#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/appmanager.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/contacts/contactmessaginghost.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/selectstore/selectstoreenvironment.h"
#include "shell/selectstore/selectstoreviewmodel.h"
#include "shell/selectstore/storeswitchrequests.h"
#include "shell/client/clientservice.h"
#include "shell/offers/offersservice.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/appservices.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/usersetting.h"
#include "shell/utilities/smallutilities.h"

#include "authorization/authorization.h"
#include "authorization/authservice.h"
#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "calendarsync/shifteventstorage.h"
#include "calendarsync/shiftscalendareventbuilder.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "calendarsync/shiftscalendarsyncservice.h"
#include "shiftlocation/shiftlocationmanager.h"
#include "thermometers/kvbletempfacade.h"
#include "services/estimatedearingsservice.h"
#include "services/estimatedearningsshiftconverter.h"
#include "services/kvapprovalsservice.h"
#include "services/kvauthservice.h"
#include "services/kvautorequestservice.h"
#include "services/kvavailabilityservice.h"
#include "services/kvdigitaltarnleyservice.h"
#include "services/kvmessagingservice.h"
#include "services/kvpreloadservice.h"
#include "services/kvpuncheditsservice.h"
#include "services/kvreportsservice.h"
#include "services/kvrequestservice.h"
#include "services/kvshiftratingservice.h"
#include "services/kvshiftservice.h"
#include "services/kvssoservice.h"
#include "services/kvstorelogsservice.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "services/kvtradeservices.h"
#include "services/kvuserprofileservice.h"
#include "services/kvvxqavailabilityservice.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/update/updatepromptcontroller.h"
#include "uicore/update/updaterequiredmanager.h"
#include "services/kvwebclienthost.h"
#include "services/shiftsservice.h"

#include "dto/account/clientinfodto.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/contactscachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/librarycachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/preferencescachelayer.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/analyticssession.h"
#include "reachability/reachabilitybridge.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <type_traits>

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace registration {

// The store's contacts for the messaging road: loaded (or not) through the older data cache.
QCoro::Task<ContactActionsService::ContactsLoad> loadContactsForMessaging(QPointer<KVDataCache> cache)
{
    using ContactsLoad = ContactActionsService::ContactsLoad;
    // The pointer is a by-value parameter, so it lives in the coroutine frame and turns null when
    // the cache is destroyed. It is tested here before the first use and again after the await.
    if (!cache)
        co_return ContactsLoad::nothingLoaded;
    auto load = cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult result = co_await std::move(load);
    // Only a failure that carries an error is thrown to the awaiting caller. A failure without one
    // goes on to the check below, where a parser that is already present still counts as loaded.
    if (result.failed() && result.error)
        std::rethrow_exception(result.error);
    co_return cache && cache->contactsParser() ? ContactsLoad::loaded : ContactsLoad::nothingLoaded;
}

} // namespace registration

namespace {

using Scope = Registry::Scope;

// Messaging a coworker over the older data cache's contacts; the terms and the compose screen show where
// the message centre's host puts them (asked for at each message: the module registers it).
class CacheContactMessaging final : public ContactMessagingEnvironment {
public:
    CacheContactMessaging(QPointer<KVDataCache> cache, std::function<void(std::exception_ptr)> showError,
        std::function<std::shared_ptr<ContactMessagingHost>()> host)
        : m_cache(std::move(cache)), m_showError(std::move(showError)), m_host(std::move(host))
    {
    }

    bool hasContacts() override { return m_cache && m_cache->contactsParser(); }
    // Passes the weak pointer by value, so the running load does not depend on this object staying
    // alive.
    QCoro::Task<ContactsLoad> loadContacts() override { return registration::loadContactsForMessaging(m_cache); }
    void showError(std::exception_ptr error) override
    {
        if (m_showError)
            m_showError(std::move(error));
    }
    void presentTermsOfUse(std::function<void()> accepted, std::function<void()> declined) override
    {
        // The host is looked up for this one call and held by the local shared pointer until the
        // call returns. With no lookup function or no host, nothing is shown and neither callback
        // runs.
        if (const auto host = m_host ? m_host() : nullptr)
            host->presentTermsOfUse(std::move(accepted), std::move(declined));
    }
    void presentCompose(const QString &title, const QStringList &recipients) override
    {
        if (const auto host = m_host ? m_host() : nullptr)
            host->presentCompose(title, recipients);
    }

private:
    QPointer<KVDataCache> m_cache;
    std::function<void(std::exception_ptr)> m_showError;
    std::function<std::shared_ptr<ContactMessagingHost>()> m_host;
};

// The store switcher over the app's manager, its older data cache and its data manager.
class AppSelectStoreEnvironment final : public SelectStoreEnvironment {
public:
    explicit AppSelectStoreEnvironment(const AppServices &services)
        : m_appManager(services.appManager)
        , m_isPad(services.isPad)
        , m_cache(services.dataCache)
        , m_dataManager(services.dataManager)
    {
    }

    // Used without a null check: the maker that builds this environment is registered only when
    // the app manager is set. current() is asked at each call, so a replaced manager is picked up.
    QString kelvaroServiceURL() override { return m_appManager->current()->kelvaroServiceURL(); }
    bool isPad() override { return m_isPad; }
    void purgeAllCachedData() override
    {
        if (m_cache)
            m_cache->purgeCachedData(DataCacheKey::all);
    }
    void synchronizeTaskLists() override
    {
        if (m_dataManager)
            m_dataManager->saveModule(int(AppModule::taskList));
    }

private:
    AppManagerInstance *m_appManager;
    bool m_isPad;
    QPointer<KVDataCache> m_cache;
    // A plain pointer, unlike the cache above: it does not turn null by itself, so the data
    // manager must outlive this object.
    KVDataManager *m_dataManager;
};

// The analytics logger stamps events with the signed-in store's profile.
class SessionAnalyticsSource final : public AnalyticsSession {
public:
    explicit SessionAnalyticsSource(std::shared_ptr<AuthCacheLayer> session) : m_session(std::move(session)) {}
    [[nodiscard]] std::shared_ptr<const ClientInfoDTO> clientInfo() const override
    {
        if (!m_session)
            return nullptr;
        // The info is asked for at each call and not kept, so an event gets the store that the
        // session holds at that moment. No info gives a null result.
        auto info = m_session->clientInfo();
        return info ? std::make_shared<const ClientInfoDTO>(std::move(*info)) : nullptr;
    }

private:
    std::shared_ptr<AuthCacheLayer> m_session;
};

// A cache layer bound to the session is registered with it, so that a logout also empties this instance.
template <class Layer>
std::shared_ptr<Layer> purgedWithSession(std::shared_ptr<Layer> layer, const std::shared_ptr<AuthCacheLayer> &session)
{
    // Decided at compile time: a layer type not derived from SessionPurgeable skips this block, so
    // it need not convert to what addPurgeable takes. Either way the same layer comes back, so the
    // call can wrap a make_shared expression in place.
    if constexpr (std::is_base_of_v<SessionPurgeable, Layer>) {
        if (session)
            session->addPurgeable(layer);
    }
    return layer;
}

// A cache layer of the container's default scope, made with the graph's network and the session layer
// if there is one.
template <class Layer, class Protocol> void registerSessionLayer(Registry &registry, const NetworkEnvironment &network)
{
    // The network is copied into the maker, because the reference parameter may be gone when the
    // maker runs. The session is resolved once, so the layer is built with and purged by the same
    // object; without a session the layer gets null and is enlisted nowhere.
    registry.registerService<Layer, Protocol>(Registry::Scope::graph, [network](Resolver &r) {
        auto session = r.resolveOptional<AuthCacheLayer>();
        return purgedWithSession(std::make_shared<Layer>(network, session), session);
    });
}

// An older URL-session service: cheap, made anew from the graph's older roads for each resolution.
template <class Service> void registerOlderRoad(Registry &registry, const KVWebServiceContext &roads)
{
    registry.registerService<Service>(
        Registry::Scope::graph, [roads](Resolver &) { return std::make_shared<Service>(roads); });
}

// An older session-manager service: the class's shared client of the graph's host, which drops and
// remakes it after a cleanup; resolving never keeps a client of its own.
template <class Client> void registerSharedClient(Registry &registry, KVWebClientHost *host)
{
    // Only the host's address is captured, so the host must live as long as this maker can run.
    registry.registerService<Client>(
        Registry::Scope::graph, [host](Resolver &) { return host->template sharedClient<Client>(); });
}

// Shared objects the app owns elsewhere, handed out without taking ownership.
template <class T> std::shared_ptr<T> unowned(T *object)
{
    // The deleter does nothing, so dropping the last copy leaves the object alone. The count
    // therefore keeps nothing alive: a copy held past the owner's end points at a destroyed
    // object.
    return std::shared_ptr<T>(object, [](T *) {});
}

} // namespace

void registerAllServices(Registry &registry, const AppServices &services)
{
    // Registration only stores makers, which is why the order below is free: AuthService,
    // registered in the first call, takes the AuthCacheLayer that the kit module adds afterwards.
    // The whole list has to be done before the first resolution, or an optional lookup could miss
    // a type that is about to be registered.
    registerGlobalModule(registry, services);
    registerKitModule(registry, services);
    registerContactsModule(registry, services);
    registerScheduleModule(registry, services);
    registerLibraryModule(registry, services);
    registerKeychainModule(registry, services);
    registerSettingsModule(registry, services);
    registerOlderDataServices(registry, services);
}

void registerGlobalModule(Registry &registry, const AppServices &services)
{
    // Both views of the session facade come from this one field. Makers that resolve
    // AuthorizationProtocol have no fallback for it, which is why several blocks further down test
    // services.authorization before they register.
    if (services.authorization) {
        registry.registerService<KVAuthorization>(
            Scope::application, [facade = services.authorization](Resolver &) { return facade; });
        registry.registerService<Authorization, AuthorizationProtocol>(Scope::application,
            [](Resolver &r) { return std::make_shared<Authorization>(r.resolve<KVAuthorization>()); });
    }
    // A chain of three: the settings come from the resolved manager and UserSetting wraps those
    // settings, so all three work on the same user manager. One check on the first link covers
    // them all.
    if (services.userManager) {
        registry.registerService<KVUserManager>(
            Scope::application, [user = services.userManager](Resolver &) { return user; });
        registry.registerService<KVUserSettings>(
            Scope::application, [](Resolver &r) { return r.resolve<KVUserManager>()->userSettings(); });
        registry.registerService<UserSetting, UserSettingsProtocol>(
            Scope::application, [](Resolver &r) { return std::make_shared<UserSetting>(r.resolve<KVUserSettings>()); });
    }
    if (AppManagerInstance *appManager = services.appManager) {
        registry.registerService<KVAppManager>(
            Scope::application, [appManager](Resolver &) { return appManager->current(); });
        registry.registerService<AppManager, AppManagerProtocol>(
            Scope::application, [](Resolver &r) { return std::make_shared<AppManager>(r.resolve<KVAppManager>()); });
    }
    if (KVDataCache *dataCache = services.dataCache)
        registry.registerService<KVDataCache>(
            Scope::application, [dataCache](Resolver &) { return unowned(dataCache); });
    if (KVDataManager *dataManager = services.dataManager)
        registry.registerService<KVDataManager>(
            Scope::application, [dataManager](Resolver &) { return unowned(dataManager); });
    if (services.olderRoads.network)
        registry.registerService<KVAuthService>(Scope::application,
            [roads = services.olderRoads](Resolver &) { return std::make_shared<KVAuthService>(roads); });
    // Registered whether or not a session exists: resolveOptional gives null where no
    // AuthCacheLayer is registered, and the service is built with that.
    registry.registerService<AuthService, AuthServiceProtocol>(
        Scope::application, [network = services.network](Resolver &r) {
            return std::make_shared<AuthService>(network, r.resolveOptional<AuthCacheLayer>());
        });
    // The layout is fixed at start-up, so one answer serves the whole run.
    registry.registerService<DeviceHelper, DeviceHelperProtocol>(
        Scope::application, [isPad = services.isPad](Resolver &) {
            return std::make_shared<DeviceHelper>(isPad ? UserInterfaceIdiom::pad : UserInterfaceIdiom::phone);
        });
    if (ReachabilityBridge *bridge = services.network.reachability)
        registry.registerService<ReachabilityBridge>(
            Scope::application, [bridge](Resolver &) { return unowned(bridge); });
    registry.registerService<ClientService, ClientServiceProtocol>(
        Scope::application, [network = services.network](Resolver &r) {
            return std::make_shared<ClientService>(network, r.resolveOptional<AuthCacheLayer>());
        });
    // Offer answers from pushes and the schedule; its own offers layer empties with the session.
    registry.registerService<OffersService, OffersServiceProtocol>(
        Scope::application, [network = services.network](Resolver &r) {
            // The one session pointer goes to the service, to its offers layer and to the purge
            // list. This layer is made by hand, apart from the OffersCacheLayer that the schedule
            // module registers, so it has to be wrapped in purgedWithSession here or a logout
            // would not reach it.
            auto session = r.resolveOptional<AuthCacheLayer>();
            return std::make_shared<OffersService>(r.resolve<AuthorizationProtocol>(), session,
                purgedWithSession(std::make_shared<OffersCacheLayer>(network, session), session), network);
        });
    registerShellScreenServices(registry, services);
    // These objects are reached through the device links when the maker runs. The shared pointers
    // do not own them, so the device links must outlive every holder.
    if (DeviceLinks *links = services.deviceLinks) {
        registry.registerService<KVBLETempFacade>(
            Scope::application, [links](Resolver &) { return unowned(&links->thermometers()); });
        registry.registerService<ShiftLocationManager>(
            Scope::application, [links](Resolver &) { return unowned(&links->shiftLocation()); });
        registry.registerService<ShiftsCalendarSyncProxy>(
            Scope::application, [links](Resolver &) { return unowned(&links->calendarSync()); });
    }
    if (SpinnerPresenter *spinner = services.spinner)
        registry.registerService<SpinnerPresenter, SpinnerPresenterProtocol>(
            Scope::application, [spinner](Resolver &) { return unowned(spinner); });
    if (ScreenAlertPresenter *alerts = services.screenAlerts)
        registry.registerService<ScreenAlertPresenter>(
            Scope::application, [alerts](Resolver &) { return unowned(alerts); });
    if (services.updateRequired)
        registry.registerService<UpdateRequiredManager>(
            Scope::application, [manager = services.updateRequired](Resolver &) { return manager; });
    if (UpdatePromptController *prompt = services.updatePrompt)
        registry.registerService<UpdatePromptController>(
            Scope::application, [prompt](Resolver &) { return unowned(prompt); });
    if (services.analytics) {
        registry.registerService<AnalyticsLogger, AnalyticsLoggerProtocol>(
            Scope::application, [client = services.analytics](Resolver &r) {
                return std::make_shared<AnalyticsLogger>(
                    std::make_shared<SessionAnalyticsSource>(r.resolveOptional<AuthCacheLayer>()), client);
            });
    }
}

void registerShellScreenServices(Registry &registry, const AppServices &services)
{
    // The event catalogue hands each event to the logger registered at the moment of the call.
    registry.registerService<AnalyticsEventLogger>(Scope::application, [reg = &registry](Resolver &) {
        // The maker stores the registry's address and the logger's lookup uses it later, so the
        // registry must stay in place and outlive the logger. The lookup may find nothing, since a
        // logger is registered only with an analytics client.
        return std::make_shared<AnalyticsEventLogger>(
            [reg] { return reg->resolveOptional<AnalyticsLoggerProtocol>(); });
    });
    if (services.standardDefaults) {
        // The captures are evaluated once, at registration: one URL opener serves each service
        // made here, and the maker's shared pointer keeps it alive because the service is passed
        // the object and not the pointer. The data cache is captured weakly, so a service made
        // after its end gets a null pointer.
        registry.registerService<ContactActionsService, ContactActionsServiceProtocol>(Scope::graph,
            [opener = std::make_shared<DesktopURLOpener>(), cache = QPointer<KVDataCache>(services.dataCache),
                showError = services.showError, defaults = services.standardDefaults, reg = &registry](Resolver &) {
                // A lookup and not a host: the message centre may register its host after this
                // service is made, and it is then found at the next message.
                auto host = [reg] { return reg->resolveOptional<ContactMessagingHost>(); };
                return std::make_shared<ContactActionsService>(
                    *opener, std::make_shared<CacheContactMessaging>(cache, showError, std::move(host)), *defaults);
            });
    }
    // The three checks match what the maker uses without a fallback: AuthorizationProtocol needs
    // the facade, UserSettingsProtocol needs the user manager, and the environment dereferences
    // the app manager. AuthServiceProtocol needs no check, since the global module registers it in
    // every case.
    if (services.authorization && services.userManager && services.appManager) {
        // Captures a copy of the whole struct, since the caller's may be gone later. Its shared
        // pointers keep their objects alive as long as the maker exists; its plain pointers give
        // no such hold.
        registry.registerService<SelectStoreViewModel, SelectStoreViewModelProtocol>(
            Scope::graph, [services](Resolver &r) {
                SelectStoreViewModel::Services s;
                s.session = r.resolve<AuthorizationProtocol>();
                s.userSettings = r.resolve<UserSettingsProtocol>();
                s.consoleTokens = r.resolve<AuthServiceProtocol>();
                s.analyticsLogger = r.resolveOptional<AnalyticsLoggerProtocol>();
                s.analytics = services.analytics;
                s.notifications = services.notifications;
                s.standardDefaults = services.standardDefaults;
                s.environment = std::make_shared<AppSelectStoreEnvironment>(services);
                s.storeSwitchRequests = r.resolveOptional<StoreSwitchRequests>();
                return std::make_shared<SelectStoreViewModel>(std::move(s));
            });
    }
}

void registerKitModule(Registry &registry, const AppServices &services)
{
    // The lookups of AuthCacheLayer in the other modules depend on this registration. Without it
    // they get null, and the cache layers are then neither bound to a session nor emptied by its
    // logout.
    if (services.authCache)
        registry.registerService<AuthCacheLayer>(
            Scope::application, [session = services.authCache](Resolver &) { return session; });
    registerSessionLayer<ShiftsCacheLayer, ShiftsCacheLayerProtocol>(registry, services.network);
    // The callback queue is named by the caller at each resolution, so it is an argument to the
    // maker and not a capture. The network is still fixed at registration.
    registry.registerServiceWithArgument<AuthCacheService, QObject *, AuthCacheServiceProtocol>(
        [network = services.network](Resolver &, QObject *const &callbackQueue) {
            return std::make_shared<AuthCacheService>(network, callbackQueue);
        });
}

void registerContactsModule(Registry &registry, const AppServices &services)
{
    registerSessionLayer<ContactsCacheLayer, ContactsCacheLayerProtocol>(registry, services.network);
}

void registerScheduleModule(Registry &registry, const AppServices &services)
{
    // Spelled out instead of using registerSessionLayer because this layer also takes the app's
    // edition. The purge step is therefore repeated here, or a logout would not reach the
    // instances made by this maker.
    registry.registerService<ClientCacheLayer, ClientCacheLayerProtocol>(
        Scope::graph, [network = services.network, edition = services.edition](Resolver &r) {
            auto session = r.resolveOptional<AuthCacheLayer>();
            return purgedWithSession(std::make_shared<ClientCacheLayer>(network, session, edition), session);
        });
    registry.registerService<ShiftsService, ShiftsServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ShiftsService>(network, r.resolveOptional<AuthCacheLayer>());
        });
    // Made anew for each resolution, from the resolved shifts service, session, shifts layer and store
    // layer; the pay figures need a signed-in session, so nothing is registered without the facade.
    if (services.authorization) {
        registry.registerService<EstimatedEaringsService, EstimatedEaringsServiceProtocol>(
            Scope::graph, [](Resolver &r) {
                // One session facade goes to both the converter and the service, so both work with
                // the same login. Only AuthCacheLayer may be null here; the other lookups have no
                // fallback.
                auto auth = r.resolve<AuthorizationProtocol>();
                auto converter
                    = std::make_shared<EstimatedEarningsShiftConverter>(auth, r.resolve<ClientCacheLayerProtocol>());
                return std::make_shared<EstimatedEaringsService>(r.resolve<ShiftsServiceProtocol>(), auth,
                    r.resolve<ShiftsCacheLayerProtocol>(), r.resolveOptional<AuthCacheLayer>(), std::move(converter));
            });
    }
    registerSessionLayer<MyScheduleCacheLayer, MyScheduleCacheLayerProtocol>(registry, services.network);
    registerSessionLayer<OffersCacheLayer, OffersCacheLayerProtocol>(registry, services.network);
    registerSessionLayer<AutoTradesCacheLayer, AutoTradesCacheLayerProtocol>(registry, services.network);
    registerSessionLayer<EmployeeCacheLayer, EmployeeCacheLayerProtocol>(registry, services.network);
}

void registerLibraryModule(Registry &registry, const AppServices &services)
{
    registerSessionLayer<LibraryCacheLayer, LibraryCacheLayerProtocol>(registry, services.network);
}

void registerKeychainModule(Registry &registry, const AppServices &services)
{
    if (services.keychain)
        registry.registerService<KeychainGateway, KeychainGatewayProtocol>(
            Scope::application, [keychain = services.keychain](Resolver &) { return keychain; });
    registerCalendarSyncModule(registry, services);
}

void registerCalendarSyncModule(Registry &registry, const AppServices &services)
{
    // Each field covers one need: the device links give the calendar and are dereferenced below at
    // registration, the facade is behind AuthorizationProtocol, and the backend goes into the
    // event storage. If one is missing, none of the three types is registered.
    if (!services.deviceLinks || !services.authorization || !services.keychainBackend)
        return;
    // Every builder writes to the app's one calendar store: two stores over one file would undo each other.
    registry.registerService<ShiftsCalendarEventBuilder, ShiftsCalendarEventBuilderProtocol>(
        Scope::graph, [calendar = services.deviceLinks->calendar()](Resolver &r) {
            return std::make_shared<ShiftsCalendarEventBuilder>(r.resolve<AuthorizationProtocol>(), calendar);
        });
    registry.registerService<ShiftEventKeychain, ShiftEventStorageProtocol>(
        Scope::graph, [backend = services.keychainBackend](Resolver &r) {
            return std::make_shared<ShiftEventKeychain>(backend, r.resolve<AuthorizationProtocol>());
        });
    // One sync for the run; its schedule comes from the schedule module's service.
    registry.registerService<ShiftsCalendarSyncService, ShiftsCalendarSyncServiceProtocol>(
        Scope::application, [](Resolver &r) {
            // These four lookups have no fallback, so each type must be registered by the time the
            // sync is first resolved. The builder and storage are of graph scope, but the ones
            // taken here stay with the one sync for the whole run.
            return std::make_shared<ShiftsCalendarSyncService>(r.resolve<CalendarScheduleSource>(),
                r.resolve<KeychainGatewayProtocol>(), r.resolve<ShiftEventStorageProtocol>(),
                r.resolve<ShiftsCalendarEventBuilderProtocol>());
        });
}

void registerSettingsModule(Registry &registry, const AppServices &services)
{
    registry.registerService<PreferencesService, PreferencesServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<PreferencesService>(network, r.resolveOptional<AuthCacheLayer>());
        });
    registerSessionLayer<SecurityQuestionAnswerCacheLayer, SecurityQuestionAnswerCacheLayerProtocol>(
        registry, services.network);
    registerSessionLayer<PreferencesCacheLayer, PreferencesCacheLayerProtocol>(registry, services.network);
}

void registerOlderDataServices(Registry &registry, const AppServices &services)
{
    if (services.olderRoads.network) {
        // The reference is only a short name for the calls below; registerOlderRoad copies the
        // context into each maker, so the makers do not point back into AppServices.
        const KVWebServiceContext &roads = services.olderRoads;
        // Not the same class as KVApprovalsService, which is registered further down on the shared
        // clients; the names differ by one letter.
        registerOlderRoad<KVApprovalService>(registry, roads);
        registerOlderRoad<KVAutoRequestService>(registry, roads);
        registerOlderRoad<KVAvailabilityService>(registry, roads);
        registerOlderRoad<KVContactsService>(registry, roads);
        registerOlderRoad<KVDigitalTarnleyService>(registry, roads);
        registerOlderRoad<KVMessagingService>(registry, roads);
        registerOlderRoad<KVPreloadService>(registry, roads);
        registerOlderRoad<KVPunchEditsService>(registry, roads);
        registerOlderRoad<KVReportsService>(registry, roads);
        registerOlderRoad<KVRequestService>(registry, roads);
        registerOlderRoad<KVShiftService>(registry, roads);
        registerOlderRoad<KVTradeServices>(registry, roads);
        registerOlderRoad<KVUserProfileService>(registry, roads);
    }
    // These classes are not made anew for each resolution: the host hands out its shared client of
    // the class. Without a host none of them is registered, so resolving them needs a graph that
    // was given one.
    if (KVWebClientHost *host = services.webClients) {
        registerSharedClient<KVApprovalsService>(registry, host);
        registerSharedClient<KVShiftRatingService>(registry, host);
        registerSharedClient<KVSSOService>(registry, host);
        registerSharedClient<KVStoreLogsService>(registry, host);
        registerSharedClient<KVTimeOffAndRequestsService>(registry, host);
        registerSharedClient<KVVXQAvailabilityService>(registry, host);
    }
}

} // namespace kv
