#include "main/appgraph.h"
#include "main/wiring/appmanagerenvironment.h"
#include "main/wiring/authorizationenvironment.h"
#include "main/wiring/deeplinkingenvironment.h"
#include "main/wiring/devicelinksenvironment.h"
#include "main/wiring/popupappenvironment.h"
#include "main/wiring/shellservicesenvironment.h"
#include "main/wiring/updatepromptenvironment.h"
#include "main/wiring/updaterequiredenvironment.h"
#include "main/wiring/usermanagerenvironment.h"

#include "login/kvauthorizationsession.h"
#include "login/authenticationenvironment.h"
#include "login/authenticationviewcontroller.h"
#include "login/forgot/authenticationforgotservice.h"
#include "login/loginflows.h"
#include "login/loginflowsenvironment.h"
#include "login/storeselect/storechooserenvironment.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "login/web/externallinkopener.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myscheduleregistrations.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/zantoofferservice.h"
#include "approvals/approvalsregistrations.h"
#include "approvals/details/approvaldetailsregistrations.h"
#include "approvals/older/ntoapprovalsregistrations.h"
#include "roster/rosterregistrations.h"
#include "library/libraryregistrations.h"
#include "pay/payregistrations.h"
#include "profile/profileregistrations.h"
#include "settings/settingsregistrations.h"
#include "roster/older/olderrosterregistrations.h"
#include "myschedule/older/olderscheduleregistrations.h"
#include "messages/messagesregistrations.h"
#include "contacts/contactsregistrations.h"
#include "tasklists/tasklistsregistrations.h"
#include "reports/reportsregistrations.h"
#include "storelogs/storelogsregistrations.h"
#include "todos/todosregistrations.h"
#include "offers/offeredshiftspresenter.h"
#include "offers/offersregistrations.h"
#include "offers/autopickup/autopickupregistrations.h"
#include "offers/ratings/shiftratingsenvironment.h"
#include "offers/ratings/shiftratingspresenter.h"
#include "events/eventsregistrations.h"
#include "timeoff/timeoffregistrations.h"
#include "trades/tradesregistrations.h"

#include "authorization/urlopener.h"
#include "services/kvauthservice.h"

#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/deeplinking/deeplinkingmanager.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/selectstore/storechooserpresenter.h"
#include "shell/environment/appshellenvironment.h"
#include "shell/environment/appshellsession.h"
#include "shell/launch/appdelegateenvironment.h"
#include "shell/launch/appnotifications.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/kvuiapplication.h"
#include "shell/launch/kvuiapplicationidle.h"
#include "shell/deeplinking/modulefrontdeeplinks.h"
#include "shell/launch/shellservices.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/registerallservices.h"
#include "shell/registry/registry.h"
#include "shell/shelllog.h"
#include "shell/strings/appstringtable.h"
#include "shell/style/globalappearance.h"
#include "shell/style/kvglobalproperties.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/serverlogout.h"

#include "calendarsync/shiftscalendarsyncservice.h"
#include "shiftlocation/localnotifications.h"
#include "usernotifications/desktopnotifier.h"
#include "usernotifications/usernotification.h"

#include "uicore/alerts/erroralerts.h"
#include "uicore/launchpopups/datacachepopupenvironment.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/photos/photocache.h"
#include "uicore/popups/popuploader.h"
#include "uicore/training/trainingviewcontroller.h"
#include "webpage/serverpageprofile.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/shellcontext.h"
#include "uicore/update/updatepromptcontroller.h"
#include "uicore/update/updaterequiredmanager.h"

#include "authorization/authorizationnotifications.h"
#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "main/wiring/datacacheenvironment.h"
#include "main/wiring/datamanagerenvironment.h"
#include "offline/logbookfollowupcache.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "services/kvwebclienthost.h"
#include "services/kvwebservice.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/kvperm.h"
#include "foundation/platformerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/mainbundle.h"
#include "mobilecore/session/qtkeychainbackend.h"
#include "mobilecore/session/serveraddress.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/jsonlinesanalyticsclient.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/userdefaults.h"
#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/completion.h"
#include "reachability/reachabilitybridge.h"
#include "reachability/manualpathsource.h"
#include "reachability/systempathsource.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/images/resourcesvgprovider.h"
#include "uicomponents/theme/fontfaces.h"
#include "foundation/clock.h"
#include "uicomponents/images/imagedecoder.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

// How long the app's end waits for the purge of the session it ends.
constexpr std::chrono::seconds endOfAppPurgeLimit{10};

// The inactivity timer of the session facade, as the application reports activity to it. Outside
// the anonymous namespace because AppGraph::Private holds one.
class FacadeIdle final : public KVUIApplicationIdle {
public:
    void setFacade(std::shared_ptr<KVAuthorization> facade) { m_facade = std::move(facade); }
    void kvApplicationActive() override
    {
        if (m_facade)
            m_facade->kvApplicationActive();
    }
    void stopKvAppIdleTimer() override
    {
        if (m_facade)
            m_facade->stopKvAppIdleTimer();
    }
    [[nodiscard]] bool shouldReactOnAppIdle() const override { return m_facade && m_facade->shouldReactOnAppIdle(); }
    [[nodiscard]] double idleTimeElapsed() const override { return m_facade ? m_facade->idleTimeElapsed() : 0; }
    void showTimeOutAlertIfNeeded() override
    {
        if (m_facade)
            m_facade->showTimeOutAlertIfNeeded();
    }
    [[nodiscard]] double mobileInactiveTimeout() const override
    {
        return m_facade ? double(m_facade->mobileInactiveTimeout()) : 15;
    }

private:
    std::shared_ptr<KVAuthorization> m_facade;
};

// Outside the anonymous namespace: its coroutine frame would otherwise be a file-local type in a
// unity unit.
namespace appgraph {

// The store console's hand-off answer for the remembered credentials; a transport failure is thrown.
QCoro::Task<QByteArray> storeConsoleToken(KVWebServiceContext context, QString username, QString password)
{
    const KVAuthService service(std::move(context));
    auto asked = service.downloadASCToken(username, password);
    const RawAnswer answer = co_await std::move(asked);
    if (answer.error)
        std::rethrow_exception(answer.error);
    co_return answer.data.value_or(QByteArray());
}

} // namespace appgraph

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
        return m_schedule->fetchAllEmployeeShifts(policy, weeksCount);
    }
    QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(RefreshPolicy policy) override
    {
        return m_schedule->fetchScheduleConfig(policy);
    }

private:
    std::shared_ptr<MyScheduleServiceProtocol> m_schedule;
};

namespace {

// The screen on top of the window: the presented sheet's screen while it shows, else the stack's top.
QQuickItem *topMostScreen(const QQmlApplicationEngine *engine)
{
    if (!engine || engine->rootObjects().isEmpty())
        return nullptr;
    const QObject *window = engine->rootObjects().constFirst();
    const auto *sheet = window->findChild<QObject *>(u"sheet"_s);
    if (sheet && sheet->property("visible").toBool()) {
        if (const auto *content = window->findChild<QObject *>(u"sheetContent"_s)) {
            if (auto *screen = content->property("item").value<QQuickItem *>())
                return screen;
        }
    }
    const auto *stack = window->findChild<QObject *>(u"rootStack"_s);
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

std::shared_ptr<KeychainBackend> makeKeychainBackend(const AppOptions &options)
{
    if (options.inMemoryKeychain)
        return std::make_shared<InMemoryKeychainBackend>();
    return std::make_shared<QtKeychainBackend>();
}

std::shared_ptr<SharedData> makeSharedData(const AppOptions &options, std::shared_ptr<KeychainGateway> keychain)
{
    SharedData::Environment env = SharedData::systemEnvironment(std::move(keychain));
    if (options.serverAddress) {
        // The command line's server holds for this run only; nothing is stored.
        const QString address = *options.serverAddress;
        env.standardBaseURL = [address] { return address; };
    }
    return std::make_shared<SharedData>(std::move(env));
}

} // namespace

struct AppGraph::Private {
    explicit Private(AppOptions opts) : options(std::move(opts)), standard(UserDefaults::standard()) {}

    AppOptions options;
    NotificationCenter center;
    DefaultsStore &standard;
    // The one network manager: every server call goes through it, so its cookie jar is the one the
    // logout empties.
    QNetworkAccessManager network;
    // Until the login screen's first frame the path reads as the system's monitor reads a path it cannot
    // tell: reachable. The monitor itself (its plugins bring GIO) takes over after that frame.
    ReachabilityBridge reachability{std::make_unique<ManualPathSource>()};
    std::shared_ptr<KeychainBackend> keychainBackend;
    std::shared_ptr<KeychainGateway> keychain;
    std::shared_ptr<SharedData> sharedData;
    /** What every provider, service and cache layer of the app is built with. */
    NetworkEnvironment networkEnvironment;
    std::exception_ptr keychainError;
    std::shared_ptr<AuthCacheLayer> session;
    std::shared_ptr<KVAuthorization> authorization;
    // The older features' two roads, over the same manager and facade as everything else.
    KVWebServiceContext olderRoads;
    std::unique_ptr<KVWebClientHost> webClients;
    // The older screens' data: made with the older roads; the manager goes before the cache it reads.
    std::unique_ptr<KVDataCache> dataCache;
    // The follow-up writes keep the log-book lists in step through it; it outlives the manager's writes.
    std::unique_ptr<LogBookFollowUpCache> followUpCache;
    std::unique_ptr<KVDataManager> dataManager;
    // The launch pop-ups over the session and the data cache; made with the data cache.
    std::shared_ptr<DataCachePopUpEnvironment> popUps;
    FacadeIdle idle;
    std::shared_ptr<JsonLinesAnalyticsClient> analytics = std::make_shared<JsonLinesAnalyticsClient>();
    std::unique_ptr<KVGlobalProperties> style;
    AlertPresenter alerts;
    std::unique_ptr<ErrorAlerts> errorAlerts;
    AppStringTable strings;
    QTimer analyticsFlush;
    StackViewNavigator navigator;
    std::unique_ptr<AppManagerInstance> appManagers;
    // Before the user manager and the app delegate, whose steps reach it: it goes after them.
    std::unique_ptr<ShellServices> shell;
    std::unique_ptr<DeviceLinks> deviceLinks;
    std::shared_ptr<KVUserManager> userManager;
    std::unique_ptr<KVAppDelegate> appDelegate;
    KVUIApplication uiApplication;
    CoordinatorFactory coordinators;
    std::unique_ptr<Registry> registry;
    // After the registry, the navigator and the alerts it uses: it goes before them.
    std::unique_ptr<OfferedShiftsPresenter> offersPresenter;
    std::unique_ptr<ShiftRatingsPresenter> ratingsPresenter;
    std::unique_ptr<KVAuthorizationSession> loginSession;
    std::unique_ptr<AuthenticationViewController> login;
    UrlOpener urlOpener;
    std::unique_ptr<ExternalLinkOpener> links;
    std::unique_ptr<LoginFlows> loginFlows;
    std::unique_ptr<AppShellEnvironment> shellEnvironment;
    // The busy indicator and the alerts of single screens, on the screen on top of the window; the
    // app-update check and its prompt.
    QPointer<QQmlApplicationEngine> engine;
    std::unique_ptr<SpinnerPresenter> spinner;
    std::unique_ptr<ScreenAlertPresenter> screenAlerts;
    std::shared_ptr<UpdateRequiredManager> updateRequired;
    std::unique_ptr<UpdatePromptController> updatePrompt;
    QPointer<RevealContainer> revealContainer;
    QPointer<RevealRearViewController> sideMenu;
    std::unique_ptr<StoreChooserPresenter> storeChooser;
    // Start work the login screen does not show, run once its first frame is on screen.
    std::vector<std::function<void()>> afterFirstFrame;
    bool firstFrameShown = false;

    void whenFirstFrameShown(std::function<void()> step)
    {
        if (firstFrameShown)
            step();
        else
            afterFirstFrame.push_back(std::move(step));
    }
    void firstFrameWasShown()
    {
        firstFrameShown = true;
        for (const auto &step : std::exchange(afterFirstFrame, {}))
            step();
    }

    // The signed-in session's access token; none before launch made the session or without a login.
    [[nodiscard]] std::optional<QString> accessToken() const { return sessionAccessToken(session.get()); }
};

// The app delegate over the graph: the keychain and the user's stored credentials, the shell's outside
// clients and the device links' steps, the appearance, and the session's permission and consent key.
// The facilities this build lacks (the object store, the badge, the widgets, the voice assistant) are
// empty steps.
class AppGraph::DelegateEnvironment final : public AppDelegateEnvironment {
public:
    explicit DelegateEnvironment(Private *graph) : p(graph) {}

    [[nodiscard]] DefaultsStore *groupDefaults() override { return p->keychain->defaults(); }
    [[nodiscard]] QCoro::Task<void> resetKeychain() override { return p->keychain->resetAll(); }
    [[nodiscard]] std::optional<QString> storedUsername() override
    {
        return p->userManager->userSettings()->username();
    }
    [[nodiscard]] std::optional<QString> storedPassword() override
    {
        return p->userManager->userSettings()->password();
    }
    [[nodiscard]] bool hasBiometricPassword(const QString &username) override
    {
        return p->keychain->hasPassword(username);
    }
    void saveBiometricPassword(const QString &username, const QString &password) override
    {
        p->keychain->saveTouchId(username, password);
    }
    [[nodiscard]] bool hasSessionToken() override
    {
        return p->keychain->getString(KeychainKeys::authToken).has_value();
    }

    void initCrashReporting() override { p->shell->initCrashReporting(); }
    void initAnalytics() override { p->shell->initAnalytics(); }
    void applyObjectStoreMigrationConfiguration() override {}
    void setIconBadgeNumber(int) override {}
    void initAppearance() override
    {
        if (!p->style)
            p->style = std::make_unique<KVGlobalProperties>();
        GlobalAppearance::make(*p->style, p->options.idiom).applyToApplication();
    }
    void createShiftLocationManager() override { p->deviceLinks->createShiftLocationManager(); }
    void initWatchSession() override { p->deviceLinks->initWatchSession(); }
    void initMessagingSDK() override { p->shell->initMessagingSDK(); }
    void registerPushNotificationCategories() override { p->shell->registerPushNotificationCategories(); }
    // A settings write (the file and its folder synced): not before the login screen shows.
    void incrementRatingPromptOpenCount() override
    {
        p->whenFirstFrameShown([p = p] { p->shell->incrementRatingPromptOpenCount(); });
    }

    [[nodiscard]] bool hasInactivityLogoutPermission() override
    {
        return p->session && p->session->hasEmployee(KV_PERM::inactivityLogout);
    }
    [[nodiscard]] QString consentRequiredKey() override
    {
        return p->authorization ? p->authorization->consentRequiredKey() : u"consentRequired"_s;
    }
    void resetShiftRatingsAutoCheck() override { p->shell->resetShiftRatingsAutoCheck(); }
    void disconnectThermometersIfNeeded() override { p->deviceLinks->disconnectThermometersIfNeeded(); }
    void thermometersDidEnterBackground() override { p->deviceLinks->thermometersDidEnterBackground(); }
    void thermometersWillEnterForeground() override { p->deviceLinks->thermometersWillEnterForeground(); }
    [[nodiscard]] QDateTime now() override { return clockNowUtc(); }

    void setupUserForAnalytics() override { p->shell->setupUserForAnalytics(); }
    void setupInAppMessageForMessagingSDK() override { p->shell->setupInAppMessageForMessagingSDK(); }
    void startMessagingSDK() override { p->shell->startMessagingSDK(); }
    void setupPushPreferencesForMessagingSDK() override { p->shell->setupPushPreferencesForMessagingSDK(); }
    void stopMessagingSDK() override { p->shell->stopMessagingSDK(); }
    void resetAnalytics() override { p->shell->resetAnalytics(); }
    void reloadWidgetTimelines() override {}
    void sendWatchMessage(const QVariantMap &message) override { p->deviceLinks->sendWatchMessage(message); }
    void deliverPendingDeepLink(const QVariantMap &payload) override
    {
        p->center.post(AppNotifications::appDidReceiveDeepLinkingPush(), nullptr, payload);
    }
    void presentNotification(const QVariantMap &payload) override { p->shell->presentNotification(payload); }
    void donateUpcomingShift() override {}

private:
    // The graph outlives the app delegate it makes.
    Private *p;
};

// The rating prompt over the graph: the session, its facade, the network path and the older roads' clients.
class AppGraph::RatingsEnvironment final : public ShiftRatingsEnvironment {
public:
    explicit RatingsEnvironment(Private *graph) : p(graph) {}

    [[nodiscard]] std::shared_ptr<AuthCacheLayer> session() override { return p->session; }
    [[nodiscard]] std::shared_ptr<AuthorizationProtocol> auth() override
    {
        return p->registry->resolveOptional<AuthorizationProtocol>();
    }
    [[nodiscard]] bool isReachable() override { return p->appManagers->current()->isReachable(); }
    [[nodiscard]] KVWebClientHost *webClients() override { return p->webClients.get(); }

private:
    // The graph outlives the presenter it makes.
    Private *p;
};

AppGraph::AppGraph(AppOptions options, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(std::move(options)))
{
    MainBundleInfo bundle = MainBundle::current();
    if (!bundle.bundleIdentifier)
        bundle.bundleIdentifier = QString::fromUtf16(KeychainGateway::AppBundleIDKelvaro);
    if (!bundle.shortVersion)
        bundle.shortVersion
            = QCoreApplication::applicationVersion().isEmpty() ? u"0.1"_s : QCoreApplication::applicationVersion();
    MainBundle::setCurrent(bundle);

    QCoreApplication::installTranslator(&d->strings);
    // Pictures Qt Quick loads from the server are held to the kit's one limit, as the kit's own are.
    holdQtReadersToPictureLimit();
    // The theme's typeface, from the distribution's package, for every text including the defaults.
    FontFaces::ensureRegistered();
    if (const auto regular = FontFaces::font(u"OpenSans-Regular"_s, 14))
        QGuiApplication::setFont(*regular);
    d->keychainBackend = makeKeychainBackend(d->options);
    d->keychain = std::make_shared<KeychainGateway>(d->keychainBackend);
    d->sharedData = makeSharedData(d->options, d->keychain);
    d->networkEnvironment = {&d->network, d->sharedData, &d->reachability};
    // The names the older code knows these objects by; nothing in the kit reads them.
    KeychainGateway::setSharedInstance(d->keychain);
    SharedData::setInstance(d->sharedData);
    ReachabilityBridge::setShared(&d->reachability);
    NotificationCenter::setDefaultCenter(&d->center);
    if (const auto &limits = d->options.transferLimits)
        setTransferLimits(d->network, *limits);
    d->errorAlerts = std::make_unique<ErrorAlerts>(d->alerts, d->analytics);
    d->reachability.startMonitoring();
    d->whenFirstFrameShown([p = d.get()] { p->reachability.setPathSource(std::make_unique<SystemPathSource>()); });

    // Events wait in memory until a flush appends them to the event log; a short period keeps what a
    // crash can lose small without writing on every event.
    d->analyticsFlush.setInterval(std::chrono::seconds(2));
    QObject::connect(&d->analyticsFlush, &QTimer::timeout, this, [p = d.get()] { p->analytics->flush(); });
    d->analyticsFlush.start();

    Private *p = d.get();
    d->appManagers = std::make_unique<AppManagerInstance>(
        [p] {
            KVAppManager::Dependencies deps;
            deps.environment = std::make_shared<SessionAppManagerEnvironment>(p->session, p->keychain);
            deps.idiom = p->options.idiom;
            deps.sharedData = p->sharedData;
            deps.standardDefaults = &p->standard;
            deps.analytics = p->analytics;
            deps.reachability = &p->reachability;
            return std::make_shared<KVAppManager>(std::move(deps));
        },
        d->center);

    makeScreenServices();

    // The shell's outside clients, prompts and desktop notifications, reached by the launch, login and logout.
    ShellServices::Dependencies shell;
    shell.notifications = &d->center;
    shell.standardDefaults = &d->standard;
    shell.network = d->networkEnvironment;
    shell.analytics = d->analytics;
    shell.environment = std::make_shared<AppShellServicesEnvironment>(AppShellServicesEnvironment::Objects{&d->session,
        &d->authorization, &d->appDelegate, &d->updatePrompt, &d->offersPresenter, d->options.startUpPrompts});
    d->shell = std::make_unique<ShellServices>(std::move(shell));
    makeDeviceLinks();

    d->userManager = std::make_shared<KVUserManager>(
        std::make_shared<AppUserManagerEnvironment>(AppUserManagerEnvironment::Objects{d->keychain, &d->standard,
            &d->networkEnvironment, &d->session, &d->authorization, &d->dataManager, &d->dataCache, &d->appDelegate,
            &d->registry, d->shell.get(), d->deviceLinks.get()}),
        d->standard, d->center);

    KVAppDelegate::Services app;
    app.notifications = &d->center;
    app.standardDefaults = &d->standard;
    app.idle = &d->idle;
    app.environment = std::make_shared<DelegateEnvironment>(p);
    d->appDelegate = std::make_unique<KVAppDelegate>(std::move(app));
    d->uiApplication.setApplicationIdleDelegate(&d->idle);
    d->uiApplication.install();

    AppServices services;
    services.userManager = d->userManager;
    services.appManager = d->appManagers.get();
    services.keychain = d->keychain;
    services.network = d->networkEnvironment;
    services.edition = d->sharedData->appType();
    services.analytics = d->analytics;
    services.keychainBackend = d->keychainBackend;
    services.deviceLinks = d->deviceLinks.get();
    services.standardDefaults = &d->standard;
    services.notifications = &d->center;
    services.showError = [p](std::exception_ptr error) { p->errorAlerts->showError(error); };
    services.isPad = d->options.idiom == UserInterfaceIdiom::pad;
    services.spinner = d->spinner.get();
    services.updateRequired = d->updateRequired;
    services.updatePrompt = d->updatePrompt.get();
    d->registry = std::make_unique<Registry>([p, services](Registry &registry) mutable {
        // The session's objects exist once launch has run; the registry is filled at its first use.
        services.authCache = p->session;
        services.authorization = p->authorization;
        services.olderRoads = p->olderRoads;
        services.webClients = p->webClients.get();
        services.dataCache = p->dataCache.get();
        services.dataManager = p->dataManager.get();
        services.screenAlerts = p->screenAlerts.get();
        registerAllServices(registry, services);
        registerMyScheduleModule(registry, services, &p->center);
        registerTradesModule(registry, services);
        registerApprovalsModule(registry, services);
        registerApprovalDetailsModule(registry, services);
        registerSettingsScreens(registry, services);
        registerProfileScreens(registry, services);
        registerOlderScheduleServices(registry);
        // The one picture cache of people's photos, beside the app's other caches.
        registry.registerService<PhotoCache>(Registry::Scope::application, [p](Resolver &r) {
            return std::make_shared<PhotoCache>(p->networkEnvironment,
                QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/Photos"_s,
                r.resolveOptional<AuthorizationProtocol>());
        });
        registry.registerService<ScheduleCalendarSource, CalendarScheduleSource>(
            Registry::Scope::graph, [](Resolver &r) {
                return std::make_shared<ScheduleCalendarSource>(r.resolve<MyScheduleServiceProtocol>());
            });
    });
    registerMyScheduleCoordinators(d->coordinators, *d->registry, &d->center, d->options.idiom);
    registerRosterCoordinator(d->coordinators, *d->registry, d->networkEnvironment, d->options.idiom);
    registerOlderRosterCoordinator(d->coordinators, *d->registry, d->networkEnvironment, d->options.idiom);
    registerOlderScheduleCoordinator(
        d->coordinators, *d->registry,
        [delegate = QPointer<KVAppDelegate>(d->appDelegate.get())] {
            if (delegate)
                delegate->reloadWidgetTimelines();
        },
        d->options.idiom);
    registerMessagesCoordinator(d->coordinators, *d->registry, d->options.idiom);
    registerContactsCoordinator(d->coordinators, *d->registry, d->networkEnvironment, d->options.idiom);
    registerStaffCoordinator(d->coordinators, *d->registry, d->options.idiom);
    registerApprovalsCoordinator(d->coordinators, *d->registry, d->options.idiom);
    registerOlderApprovalsCoordinator(d->coordinators, *d->registry, d->networkEnvironment, d->options.idiom);
    SettingsModuleEnvironment settings;
    settings.idiom = d->options.idiom;
    settings.webContent = d->options.webContent;
    settings.calendarSync = &d->deviceLinks->calendarSync();
    settings.messaging = &d->shell->engagement();
    registerSettingsCoordinator(d->coordinators, *d->registry, settings);
    registerTimeOffCoordinator(d->coordinators, *d->registry, d->networkEnvironment, d->options.idiom);
    registerLibraryCoordinator(d->coordinators, *d->registry, d->networkEnvironment, &d->center);
    registerPayCoordinator(d->coordinators, *d->registry, d->keychainBackend);
    registerTaskListsCoordinator(
        d->coordinators, *d->registry, TaskListsModuleEnvironment{&d->center, d->options.idiom});
    registerReportsCoordinators(d->coordinators, *d->registry, d->options.idiom, [p](AppModule module) {
        if (p->sideMenu)
            p->sideMenu->selectModule(int(appModuleRawValue(module)));
    });
    registerStoreLogsCoordinator(
        d->coordinators, *d->registry, StoreLogsModuleEnvironment{d->options.idiom, d->networkEnvironment});
    registerToDosCoordinator(d->coordinators, *d->registry,
        ToDosModuleEnvironment{[p] { return &p->deviceLinks->localNotifications(); }, d->options.idiom});
    d->offersPresenter = makeOfferedShiftsPresenter(*d->registry, &d->center, &d->alerts, d->navigator);
    if (d->options.startUpPrompts) {
        d->ratingsPresenter = std::make_unique<ShiftRatingsPresenter>(
            std::make_shared<RatingsEnvironment>(p), &d->alerts, &d->navigator);
        d->ratingsPresenter->connectTo(d->shell->shiftRatings());
    }
    registerEventsCoordinator(d->coordinators, *d->registry, d->options.idiom);
    registerAutoPickupCoordinator(d->coordinators, *d->registry, d->options.idiom);
    followApplicationState();
}

void AppGraph::makeDeviceLinks()
{
    auto environment = std::make_shared<AppDeviceLinksEnvironment>(AppDeviceLinksEnvironment::Objects{d->authorization,
        d->dataCache, d->olderRoads, *d->appManagers, d->userManager, d->registry, d->alerts, d->analytics, *d->shell});
    DeviceLinks::Dependencies links;
    links.notifications = &d->center;
    // No geocoder on this platform gives the store a place, so there is no region to watch positions for.
    links.positions = nullptr;
    d->deviceLinks = std::make_unique<DeviceLinks>(std::move(environment), std::move(links));
}

void AppGraph::makeScreenServices()
{
    Private *p = d.get();
    d->spinner = std::make_unique<SpinnerPresenter>([p] { return topMostScreen(p->engine); });

    UpdateRequiredManager::Options update;
    update.defaults = &d->standard;
    update.testEnvironment = u"http://127.0.0.1:8080"_s;
    update.bundleVersion = MainBundle::current().shortVersion;
    update.osVersion = UpdateRequiredManager::currentOsVersion();
    d->updateRequired = std::make_shared<UpdateRequiredManager>(
        std::make_shared<GraphUpdateRequiredEnvironment>(*d->appManagers), std::move(update));

    UpdatePromptController::Dependencies prompt;
    prompt.manager = d->updateRequired;
    prompt.settingsUrl = QUrl(u"settings:kelvaro"_s);
    d->updatePrompt = std::make_unique<UpdatePromptController>(
        std::make_shared<GraphUpdatePromptEnvironment>(d->network, *d->appManagers, d->urlOpener), std::move(prompt));
    // The prompt is a sheet over whatever is on screen, for as long as it shows.
    QObject::connect(d->updatePrompt.get(), &UpdatePromptController::shownChanged, this, [p] {
        if (p->updatePrompt->isShown())
            p->navigator.present(QUrl(u"qrc:/qt/qml/Kelvaro/UICore/qml/UpdateRequiredPage.qml"_s),
                {{u"controller"_s, QVariant::fromValue(p->updatePrompt.get())}});
        else
            p->navigator.dismiss();
    });
}

void AppGraph::makeDataCache()
{
    Private *p = d.get();
    KVDataCache::Dependencies cache;
    cache.services = d->olderRoads;
    cache.webClients = d->webClients.get();
    cache.center = &d->center;
    d->dataCache = std::make_unique<KVDataCache>(std::move(cache),
        std::make_shared<AppDataCacheEnvironment>(*d->appManagers, d->alerts, d->analytics, *d->registry));
    KVDataCache::setSharedInstance(d->dataCache.get());

    auto dataSession = std::make_shared<AppDataManagerEnvironment>(
        d->session, d->authorization, d->sharedData, d->reachability, *d->appManagers, *d->dataCache);
    KVDataManager::Dependencies manager;
    manager.dataCache = d->dataCache.get();
    manager.center = &d->center;
    // Task-list writes kept on the device and replayed for the user and store signed in now.
    TaskListSynchronizerWiring offline;
    offline.environment = d->networkEnvironment;
    offline.notifications = &d->center;
    d->followUpCache = std::make_unique<LogBookFollowUpCache>(&d->dataCache->qtlDataCache());
    offline.followUpCache = d->followUpCache.get();
    manager.makeSynchronizer = makeTaskListSynchronizerFactory(std::move(offline), dataSession);
    d->dataManager = std::make_unique<KVDataManager>(std::move(manager), dataSession);
    KVDataManager::setSharedInstance(d->dataManager.get());
    // A sign-in gives the task lists the synchronizer of the user now signed in.
    d->center.observe(QString::fromUtf16(AuthorizationNotifications::authDataDidChange), d->dataManager.get(),
        [p](const Notification &) { p->dataManager->refreshSynchronizerScope(); });
}

void AppGraph::makeLaunchPopUps()
{
    GraphPopUpAppEnvironment::Objects app;
    app.appManagers = d->appManagers.get();
    app.session = d->session;
    app.authorization = d->authorization;
    app.userManager = d->userManager.get();
    app.sharedData = d->sharedData;
    app.analytics = d->analytics.get();
    app.dataCache = d->dataCache.get();
    app.alerts = &d->alerts;
    app.urlOpener = &d->urlOpener;
    app.spinner = d->spinner.get();
    DataCachePopUpEnvironment::Dependencies deps;
    deps.authorization = d->authorization;
    deps.cache = d->dataCache.get();
    deps.services = d->olderRoads;
    deps.center = &d->center;
    d->popUps = std::make_shared<DataCachePopUpEnvironment>(
        std::make_shared<GraphPopUpAppEnvironment>(std::move(app)), std::move(deps));
}

AppGraph::~AppGraph()
{
    d->analytics->flush();
    if (d->authorization)
        KVAuthorization::clearSharedInstance(d->authorization.get());
    if (d->session)
        AuthCacheLayer::clearShared(d->session.get());
    SharedData::clearInstance(d->sharedData.get());
    KeychainGateway::clearSharedInstance(d->keychain.get());
}

QUrl AppGraph::loginPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Login/qml/AuthenticationPage.qml"_s);
}
QUrl AppGraph::magicListPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Shell/qml/MagicListPage.qml"_s);
}
QUrl AppGraph::appWindow()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Shell/qml/AppWindow.qml"_s);
}

const AppOptions &AppGraph::options() const
{
    return d->options;
}
StackViewNavigator &AppGraph::navigator()
{
    return d->navigator;
}
AlertPresenter &AppGraph::alertPresenter()
{
    return d->alerts;
}
std::shared_ptr<KeychainGateway> AppGraph::keychain() const
{
    return d->keychain;
}

std::shared_ptr<KeychainBackend> AppGraph::keychainBackend() const
{
    return d->keychainBackend;
}

const NetworkEnvironment &AppGraph::network() const
{
    return d->networkEnvironment;
}
std::shared_ptr<AuthCacheLayer> AppGraph::session() const
{
    return d->session;
}
AuthenticationViewController *AppGraph::login() const
{
    return d->login.get();
}
const KVWebServiceContext &AppGraph::olderRoads() const
{
    return d->olderRoads;
}
KVWebClientHost *AppGraph::webClients() const
{
    return d->webClients.get();
}
KVDataCache *AppGraph::dataCache() const
{
    return d->dataCache.get();
}
KVDataManager *AppGraph::dataManager() const
{
    return d->dataManager.get();
}
Registry &AppGraph::registry()
{
    return *d->registry;
}
KVUserManager &AppGraph::userManager()
{
    return *d->userManager;
}
ShellServices &AppGraph::shellServices()
{
    return *d->shell;
}
DeviceLinks &AppGraph::deviceLinks()
{
    return *d->deviceLinks;
}
KVAppDelegate &AppGraph::appDelegate()
{
    return *d->appDelegate;
}
std::shared_ptr<KVAppManager> AppGraph::appManager()
{
    return d->appManagers->current();
}

void AppGraph::start(QQmlApplicationEngine &engine, std::function<void(bool)> ready)
{
    QPointer<AppGraph> self(this);
    (void)[](QPointer<AppGraph> graph, QQmlApplicationEngine * engine, std::function<void(bool)> ready)
        ->QCoro::Task<void>
    {
        auto keychain = graph->d->keychain;
        try {
            auto load = keychain->load();
            co_await std::move(load);
        } catch (...) {
            if (graph)
                graph->d->keychainError = std::current_exception();
        }
        if (!graph)
            co_return;
        auto launch = graph->d->appDelegate->applicationDidFinishLaunching(graph->d->options.launch);
        co_await std::move(launch);
        if (graph)
            graph->afterLaunch(*engine, ready);
    }
    (self, &engine, std::move(ready));
}

// The login screen over the graph: the app manager in use, the app's alerts, a fresh shell scene, the
// keychain's biometric credentials, the session's single-sign-on look-ups and purge, and the idle timer.
class AppGraph::LoginEnvironment final : public AuthenticationEnvironment {
public:
    explicit LoginEnvironment(AppGraph *graph) : m_graph(graph), p(graph->d.get()) {}

    [[nodiscard]] std::shared_ptr<KVAppManager> appManager() override { return p->appManagers->current(); }
    void showAlert(Alert alert) override { p->errorAlerts->show(std::move(alert)); }
    [[nodiscard]] QVariantMap makeShellScene() override { return m_graph->makeShellScene(); }
    // This platform has no shift-location service to start.
    [[nodiscard]] bool isShiftLocationAuthorized() override { return false; }
    void startShiftLocation() override {}
    [[nodiscard]] BiometricType biometricType() override { return KeychainGateway::biometricType(); }
    [[nodiscard]] bool isDevicePasscodeSet() override { return KeychainGateway::isDevicePasscodeSet(); }
    [[nodiscard]] bool hasBiometricPassword(const QString &username) override
    {
        return p->keychain->hasPassword(username);
    }
    [[nodiscard]] std::optional<QString> biometricPasswordFor(const QString &username) override
    {
        return p->keychain->passwordFor(username);
    }
    [[nodiscard]] QCoro::Task<std::optional<IdmConfigDTO>> samlConfig(QString company) override
    {
        return p->session->samlConfig(std::move(company));
    }
    [[nodiscard]] QCoro::Task<std::optional<IdmConfigDTO>> loadGlobalProfileConfig() override
    {
        return p->session->loadGlobalProfileConfig();
    }
    void restartIdleTimer() override { p->idle.kvApplicationActive(); }
    [[nodiscard]] QCoro::Task<void> purgeSession() override { return p->session->purgeAll(); }

private:
    // The graph outlives the login screen it makes.
    AppGraph *m_graph;
    Private *p;
};

void AppGraph::afterLaunch(QQmlApplicationEngine &engine, std::function<void(bool)> ready)
{
    Private *p = d.get();
    // The session is made only now: the first-launch wipe has run, so it restores nothing stale.
    d->session = std::make_shared<AuthCacheLayer>(
        std::make_shared<AuthCacheService>(d->networkEnvironment), d->keychain, d->networkEnvironment, d->sharedData);
    AuthCacheLayer::setShared(d->session);

    d->authorization = KVAuthorization::create(d->session,
        std::make_shared<AppAuthorizationEnvironment>(
            d->userManager, *d->deviceLinks, d->analytics, *d->errorAlerts, d->webClients),
        &d->center);
    KVAuthorization::setSharedInstance(d->authorization);

    d->olderRoads.network = d->networkEnvironment.manager;
    d->olderRoads.authorization = d->authorization;
    d->olderRoads.serverURL = [data = d->sharedData] { return data->baseURLString(); };
    d->olderRoads.appEdition = d->appManagers->current()->kvAppID();
    d->webClients = std::make_unique<KVWebClientHost>(d->olderRoads, &d->center);
    makeDataCache();
    makeLaunchPopUps();
    d->idle.setFacade(d->authorization);

    d->loginSession = std::make_unique<KVAuthorizationSession>(d->authorization, d->keychain, d->sharedData);
    makeShellEnvironment();
    // The shell leaves the screen with every logout: its side menu must no longer answer the session's
    // notifications (a failed login on the form would otherwise show its alert and log out again).
    QObject::connect(&d->navigator, &StackViewNavigator::depthChanged, this, [p] {
        if (p->navigator.depth() == 0 && p->sideMenu)
            p->sideMenu->shellDidLeave();
    });

    makeLoginFlows();
    AuthenticationViewController::Dependencies login;
    login.screens = d->loginFlows.get();
    login.environment = std::make_shared<LoginEnvironment>(this);
    login.session = d->loginSession.get();
    login.userManager = d->userManager.get();
    login.appDelegate = d->appDelegate.get();
    login.analytics = d->analytics;
    login.navigator = &d->navigator;
    login.notifications = &d->center;
    login.standardDefaults = &d->standard;
    login.magicListPage = magicListPage();
    d->login = std::make_unique<AuthenticationViewController>(std::move(login));
    d->loginFlows->setLogin(d->login.get());

    d->engine = &engine;
    d->screenAlerts = std::make_unique<ScreenAlertPresenter>(&engine, [p] { return topMostScreen(p->engine); });

    const bool pad = d->options.idiom == UserInterfaceIdiom::pad;
    engine.setInitialProperties({
        {u"navigator"_s, QVariant::fromValue(&d->navigator)},
        {u"alertPresenter"_s, QVariant::fromValue(&d->alerts)},
        {u"rootPage"_s, loginPage()},
        {u"rootProperties"_s, QVariantMap{{u"controller"_s, QVariant::fromValue(d->login.get())}, {u"isPad"_s, pad}}},
        {u"isPad"_s, pad},
    });
    // Qt 6.4 does not search the resource tree's module folder by itself; the QML files of the
    // statically linked modules live there.
    engine.addImportPath(u"qrc:/qt/qml"_s);
    const QString svgProvider = QString::fromLatin1(ResourceSvgProvider::name);
    if (!engine.imageProvider(svgProvider))
        engine.addImageProvider(svgProvider, new ResourceSvgProvider);
    engine.load(appWindow());
    const bool loaded = !engine.rootObjects().isEmpty();
    // After the frame is swapped and back on the main thread; a window that never came runs them now, and
    // a window that never draws (started hidden, say) after a while, so the network monitor always starts.
    auto *window = loaded ? qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()) : nullptr;
    if (window) {
        connect(
            window, &QQuickWindow::frameSwapped, this, [p] { p->firstFrameWasShown(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(std::chrono::seconds(3), this, [p] { p->firstFrameWasShown(); });
    } else {
        d->firstFrameWasShown();
    }
    if (d->keychainError) {
        // The session cannot be kept without a keychain; say so plainly instead of failing later. The
        // service's own message is for the log.
        try {
            std::rethrow_exception(d->keychainError);
        } catch (const std::exception &e) {
            qCWarning(lcShell, "the keychain cannot be used: %s", e.what());
        } catch (...) {
        }
        d->errorAlerts->showError(d->keychainError);
    }
    if (ready)
        ready(loaded);
}

// The store chooser over the signed-in session: its stores, the remembered default, the console hand-off
// with the remembered credentials, and the app's alerts, links and analytics.
class AppGraph::SessionStoreChooser final : public StoreChooserEnvironment {
public:
    explicit SessionStoreChooser(Private *graph) : p(graph) {}

    [[nodiscard]] std::map<QString, std::int64_t> additionalClients() const override
    {
        return p->authorization->additinalClientsIds().value_or(std::map<QString, std::int64_t>());
    }
    [[nodiscard]] QString currentClientId() const override { return p->authorization->clientIdString(); }
    [[nodiscard]] std::optional<QString> defaultStoreId() const override
    {
        return p->userManager->userSettings()->defaultStoreID();
    }
    [[nodiscard]] bool hasASCAccess() const override { return p->authorization->hasASCAccess(); }
    [[nodiscard]] QCoro::Task<QByteArray> downloadASCToken() override
    {
        return appgraph::storeConsoleToken(p->olderRoads,
            p->userManager->userSettings()->username().value_or(QString()),
            p->userManager->userSettings()->password().value_or(QString()));
    }
    [[nodiscard]] QString serviceUrl() const override { return p->appManagers->current()->kelvaroServiceURL(); }
    bool openExternally(const QUrl &url) override { return p->links && p->links->open(url); }
    void showAlert(Alert alert) override { p->errorAlerts->show(std::move(alert)); }
    void logEvent(const QString &event, const QString &storeName) override
    {
        p->analytics->track(event, {{u"item_category"_s, storeName}});
    }

private:
    // The graph outlives the login flows and the choosers it makes.
    Private *p;
};

// The screens over the login screen over the graph: the app's alerts, the registry's recovery service, the
// server address and token in use, and the store page.
class AppGraph::FlowsEnvironment final : public LoginFlowsEnvironment {
public:
    explicit FlowsEnvironment(Private *graph) : p(graph) {}

    void showAlert(Alert alert) override { p->errorAlerts->show(std::move(alert)); }
    [[nodiscard]] std::shared_ptr<AuthenticationForgotServiceProtocol> makeForgotService() override
    {
        return p->registry->resolve<AuthenticationForgotServiceProtocol>();
    }
    [[nodiscard]] QString serviceUrl() override { return p->appManagers->current()->kelvaroServiceURL(); }
    [[nodiscard]] std::optional<QString> accessToken() override { return p->accessToken(); }
    void showStoreProduct(std::uint64_t itemId, std::function<void()> closed) override
    {
        p->urlOpener.showStoreProduct(itemId, closed);
    }

private:
    // The graph outlives the login flows it makes.
    Private *p;
};

void AppGraph::makeLoginFlows()
{
    Private *p = d.get();
    d->links = std::make_unique<ExternalLinkOpener>([p](const QUrl &url) {
        p->urlOpener.open(url, [](bool) {});
        return true;
    });
    d->registry->registerService<AuthenticationForgotService, AuthenticationForgotServiceProtocol>(
        Registry::Scope::graph,
        [p](Resolver &) { return std::make_shared<AuthenticationForgotService>(p->networkEnvironment); });

    LoginFlows::Dependencies flows;
    flows.navigator = &d->navigator;
    flows.environment = std::make_shared<FlowsEnvironment>(p);
    flows.standardDefaults = &d->standard;
    flows.helpCenterUrl = helpCenterUrl(d->standard);
    flows.links = d->links.get();
    flows.isPad = d->options.idiom == UserInterfaceIdiom::pad;
    flows.stores = std::make_shared<SessionStoreChooser>(p);
    flows.hostPresets = {ServerAddress::productionAddress(), u"http://127.0.0.1:8080"_s};
    flows.webContent = d->options.webContent;
    // The same chooser as at sign-in, with its Cancel: the title's store arrow opens it over the shell.
    d->storeChooser = std::make_unique<StoreChooserPresenter>(
        LoginFlows::page(u"StoreSelectPage.qml"_s), [flows](StoreChooserPresenter::Completion completion) -> QObject * {
            return LoginFlows::makeStoreChooser(
                flows, false, [completion = std::move(completion)](std::optional<std::int64_t> clientId) {
                    completion(clientId ? std::optional<qint64>(qint64(*clientId)) : std::nullopt);
                });
        });
    d->loginFlows = std::make_unique<LoginFlows>(std::move(flows));
}

QUrl AppGraph::helpCenterUrl(DefaultsStore &defaults)
{
    // The help centre's host is a setting; the section is the one on login issues and account set-up.
    const QVariant stored = defaults.value(u"HelpCenterHost"_s);
    const QString host = stored.toString().isEmpty() ? u"help.kelvaro.com"_s : stored.toString();
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(host);
    url.setPath(u"/hc/en-us/sections/1000000000001-Login-Issues-Account-Setup"_s);
    return url.isValid() ? url : QUrl();
}

// The side-menu shell over the graph: the session's facts, the network path, the store switch, the launch
// pop-ups and the consent default, and the modules' deep links and the shift ratings.
class AppGraph::ShellSession final : public AppShellSession {
public:
    explicit ShellSession(Private *graph) : p(graph) {}

    [[nodiscard]] std::shared_ptr<KVAppManager> appManager() override { return p->appManagers->current(); }
    [[nodiscard]] std::optional<QString> clientName() override { return p->loginSession->clientName(); }
    [[nodiscard]] int additionalClientCount() override { return p->loginSession->additionalClientCount(); }
    [[nodiscard]] QString clientIdString() override { return p->authorization->clientIdString(); }
    [[nodiscard]] QString userName() override { return p->userManager->userSettings()->username().value_or(QString()); }
    [[nodiscard]] qint64 clientId() override { return qint64(p->authorization->clientId()); }
    [[nodiscard]] std::optional<QString> authToken() override { return p->accessToken(); }
    [[nodiscard]] bool isSSOUser() override { return p->userManager->isSSOUser(); }
    void switchStore(const QString &clientId, std::function<void(std::optional<StoreSwitchError>)> completion) override
    {
        p->authorization->switchStore(clientId, [completion = std::move(completion)](std::exception_ptr error) {
            if (!error) {
                completion(std::nullopt);
                return;
            }
            const DomainError failure = KVAuthorizationSession::domainError(error);
            completion(StoreSwitchError{failure.localizedDescription(), failure.userInfo().alertTitle});
        });
    }
    void purgeAllModuleData() override
    {
        if (p->dataCache)
            p->dataCache->purgeCachedData(DataCacheKey::all);
    }
    [[nodiscard]] bool isReachable() override { return p->appManagers->current()->isReachable(); }
    void whenReachable(QObject *context, std::function<void()> reachable) override
    {
        // Once: the first reachable assignment after the call, or at once (queued) when the path came
        // back before the caller could subscribe.
        auto pending = std::make_shared<std::function<void()>>(std::move(reachable));
        auto connection = std::make_shared<QMetaObject::Connection>();
        auto fire = [pending, connection] {
            QObject::disconnect(*connection);
            const std::function<void()> call = std::exchange(*pending, {});
            if (call)
                call();
        };
        *connection = QObject::connect(
            &p->reachability, &ReachabilityBridge::isReachableAssigned, context,
            [fire](bool value) {
                if (value)
                    fire();
            },
            Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            context,
            [graph = p, fire] {
                if (graph->reachability.isReachable())
                    fire();
            },
            Qt::QueuedConnection);
    }
    void showShiftRatings() override { p->shell->shiftRatings().showShiftRatings(false); }
    void deliverModuleDeepLink(const ModuleFrontDeepLink &link) override
    {
        using Effect = ModuleFrontDeepLink::Effect;
        switch (link.effect) {
        case Effect::scheduleShiftChanged:
        case Effect::scheduleAvailablePickup:
            // The bus is looked up only for a link that has something for it.
            if (const auto store = p->registry->resolveOptional<MyScheduleStoreProtocol>())
                store->send(link.effect == Effect::scheduleShiftChanged
                        ? MyScheduleAction::shiftChanged(link.shiftChanged)
                        : MyScheduleAction::availablePickup(link.objectId, link.startWeekTimestamp));
            break;
        case Effect::scheduleChangedNotice:
            p->center.post(AppNotifications::scheduleChanged());
            break;
        case Effect::directReleaseNotice:
            p->center.post(u"KVAppDelegateDidReceiveDirectReleaseNotification"_s, nullptr,
                {{u"shiftId"_s, QString::number(link.objectId.value_or(0))}});
            break;
        case Effect::approvalsTimeOffCreated:
            // Whatever the approvals module registered as its link handler; none while it has no screens.
            if (const auto approvals = p->registry->resolveOptional<ApprovalsDeepLinkHandlerProtocol>();
                approvals && link.objectId)
                approvals->openCreatedTimeOffRequest(*link.objectId);
            break;
        case Effect::none:
            break;
        }
    }
    [[nodiscard]] bool isDeepLinkWaitingForMenu() override
    {
        return p->appDelegate->shouldCheckForDeepLinkingNotificationWhenAppRestoreFromTerminatedState();
    }
    void showLaunchPopUps(
        bool consentOnly, bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion) override
    {
        if (!p->options.launchPopUps || !p->popUps) {
            completion(nullptr);
            return;
        }
        // Every request stands alone: the loader keeps no answers.
        auto loader = std::make_shared<PopUpLoader>(p->popUps);
        if (consentOnly)
            PopUpViewController::showConsentWith(
                std::move(loader), p->popUps, isPad, std::move(completion), p->options.webContent);
        else
            PopUpViewController::showWith(
                std::move(loader), p->popUps, isPad, std::move(completion), p->options.webContent);
    }
    [[nodiscard]] bool isConsentRequired() override
    {
        return p->authorization && p->standard.value(p->authorization->consentRequiredKey()).toBool();
    }
    void setConsentRequired(bool required) override
    {
        if (p->authorization)
            p->standard.setValue(p->authorization->consentRequiredKey(), required);
    }

private:
    // The graph outlives the shell environment it makes.
    Private *p;
};

void AppGraph::makeShellEnvironment()
{
    Private *p = d.get();
    d->shellEnvironment = std::make_unique<AppShellEnvironment>(std::make_shared<ShellSession>(p));
    d->shellEnvironment->setCoordinatorFactory(&d->coordinators);
    d->shellEnvironment->setDeepLinkingManager(std::make_shared<const DeepLinkingManager>(
        std::make_shared<AppDeepLinkingEnvironment>(d->session, d->authorization)));
    d->shellEnvironment->setSegueHandler(ShellSegue::logout, [p] { p->login->logoutSegueAction(); });
    d->shellEnvironment->setSegueHandler(ShellSegue::ssoLogout, [p] { p->login->ssoLogoutSegueAction(); });
}

QVariantMap AppGraph::makeShellScene()
{
    // One shell per login; the previous one left the screen with the last logout.
    if (d->sideMenu)
        d->sideMenu->deleteLater();
    if (d->revealContainer)
        d->revealContainer->deleteLater();
    ShellContext context;
    context.environment = d->shellEnvironment.get();
    context.notifications = &d->center;
    context.alerts = &d->alerts;
    context.defaults = &d->standard;
    context.analytics = d->analytics;
    context.idiom = d->options.idiom;
    d->revealContainer = new RevealContainer(d->options.idiom, this);
    d->sideMenu = new RevealRearViewController(context, d->revealContainer, this);
    return {
        {u"sideMenu"_s, QVariant::fromValue(d->sideMenu.data())},
        {u"alertPresenter"_s, QVariant::fromValue(&d->alerts)},
        {u"storeChooser"_s, QVariant::fromValue(d->storeChooser.get())},
    };
}

RevealRearViewController *AppGraph::sideMenu() const
{
    return d->sideMenu.data();
}

void AppGraph::followApplicationState()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    Private *p = d.get();
    connect(app, &QGuiApplication::applicationStateChanged, this,
        [p, previous = Qt::ApplicationInactive](Qt::ApplicationState state) mutable {
            KVAppDelegate &delegate = *p->appDelegate;
            const bool wasHidden = previous == Qt::ApplicationHidden || previous == Qt::ApplicationSuspended;
            if (previous == Qt::ApplicationActive && state != Qt::ApplicationActive)
                delegate.applicationWillResignActive();
            if (!wasHidden && (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended))
                delegate.applicationDidEnterBackground();
            if (wasHidden && (state == Qt::ApplicationInactive || state == Qt::ApplicationActive))
                delegate.applicationWillEnterForeground();
            if (state == Qt::ApplicationActive && previous != Qt::ApplicationActive)
                delegate.applicationDidBecomeActive();
            previous = state;
        });
    connect(app, &QCoreApplication::aboutToQuit, this, [p] {
        p->appDelegate->applicationWillTerminate();
        // The end-of-app purge (a user without kept credentials) talks to the keychain through the event
        // loop, which has stopped by now: it gets one of its own, so that the session is gone from the
        // keychain before the process exits rather than found there at the next start.
        if (!p->userManager->isFlushing())
            return;
        QEventLoop purge;
        QObject::connect(p->userManager.get(), &KVUserManager::flushFinished, &purge, &QEventLoop::quit);
        QTimer::singleShot(endOfAppPurgeLimit, &purge, &QEventLoop::quit);
        purge.exec();
        if (p->userManager->isFlushing())
            qCWarning(lcShell, "the end-of-app purge did not finish in time");
    });
}

} // namespace kv
