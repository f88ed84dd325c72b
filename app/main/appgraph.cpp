#include "main/appgraph.h"
#include "main/appgraphprivate.h"
#include "main/wiring/appauthorizationenvironment.h"
#include "authorization/kvssohelper.h"
#include "main/wiring/appdevicelinksenvironment.h"
#include "main/wiring/graphpopupappenvironment.h"
#include "main/wiring/appshellservicesenvironment.h"
#include "main/wiring/graphupdatepromptenvironment.h"
#include "main/wiring/appusermanagerenvironment.h"
#include "shell/launch/statefolders.h"
#include "login/forgot/authenticationforgotservice.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "myschedule/myscheduleregistrations.h"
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
#include "offers/offersregistrations.h"
#include "offers/autopickup/autopickupregistrations.h"
#include "events/eventsregistrations.h"
#include "timeoff/timeoffregistrations.h"
#include "timeoff/availability/availabilityregistrations.h"
#include "trades/tradesregistrations.h"
#include "calendarsync/calendarsynctype.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/deeplinking/deeplinkingmanager.h"
#include "shell/launch/appdelegateenvironment.h"
#include "shell/launch/appnotifications.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registerallservices.h"
#include "shell/shelllog.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/serverlogout.h"
#include "shiftlocation/localnotifications.h"
#include "usernotifications/usernotification.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/photos/photocache.h"
#include "uicore/training/trainingviewcontroller.h"
#include "webpage/serverpageprofile.h"
#include "uicore/reveal/shellcontext.h"
#include "authorization/authorizationnotifications.h"
#include "main/wiring/appdatacacheenvironment.h"
#include "main/wiring/appdatamanagerenvironment.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingateway.h"
#include "shell/appmanager/appmanagerenvironment.h"
#include "authorization/kvauthorization.h"
#include "dto/account/kvperm.h"
#include "shell/deeplinking/deeplinkingenvironment.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "foundation/clock.h"
#include "foundation/localized.h"
#include "uicore/update/updaterequiredenvironment.h"
#include "foundation/platformerror.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/mainbundle.h"
#include "mobilecore/session/qtkeychainbackend.h"
#include "mobilecore/session/serveraddress.h"
#include "mobilecore/session/sessiontracesession.h"
#include "mobilecore/util/performancetraceservice.h"
#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/completion.h"
#include "reachability/systempathsource.h"
#include "uicomponents/images/resourcesvgprovider.h"
#include "uicomponents/theme/fontfaces.h"
#include "uicomponents/images/imagedecoder.h"
#include "uicomponents/modifiers/environmentkeys.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQuickWindow>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

// How long the app's end waits for the purge of the session it ends.
constexpr std::chrono::seconds endOfAppPurgeLimit{10};

namespace {

/** The app manager over the graph's session, made at launch and read when asked, and its keychain's suite. */
class SessionAppManagerEnvironment final : public AppManagerEnvironment {
public:
    /** `session`: the graph's place of the session layer; it outlives this. */
    SessionAppManagerEnvironment(
        const std::shared_ptr<AuthCacheLayer> &session, std::shared_ptr<KeychainGateway> keychain)
        : m_session(session), m_keychain(std::move(keychain))
    {
        Q_ASSERT(m_keychain);
    }

    [[nodiscard]] bool isModuleEnabled(AppModule module) override { return m_session && m_session->isEnabled(module); }
    [[nodiscard]] DefaultsStore *groupDefaults() override { return m_keychain->defaults(); }

private:
    const std::shared_ptr<AuthCacheLayer> &m_session;
    std::shared_ptr<KeychainGateway> m_keychain;
};

/** The links' session facts over the graph's session and facade, read from their slots at each call. */
class AppDeepLinkingEnvironment final : public DeepLinkingEnvironment {
public:
    AppDeepLinkingEnvironment(
        const std::shared_ptr<AuthCacheLayer> &session, const std::shared_ptr<KVAuthorization> &authorization)
        : m_session(session), m_authorization(authorization)
    {
    }

    [[nodiscard]] std::optional<bool> isModuleEnabled(AppModule module) override
    {
        return m_session ? std::optional<bool>(m_session->isEnabled(module)) : std::nullopt;
    }
    [[nodiscard]] bool hasRosterAlertPermission() override
    {
        return m_authorization && m_authorization->hasClientPermission(KV_PERM::rosterAlerts);
    }

private:
    const std::shared_ptr<AuthCacheLayer> &m_session;
    const std::shared_ptr<KVAuthorization> &m_authorization;
};

/** The update decision over the app manager's server address and the system clock. */
class GraphUpdateRequiredEnvironment final : public UpdateRequiredEnvironment {
public:
    /** `appManagers` lives as long as the graph. */
    explicit GraphUpdateRequiredEnvironment(AppManagerInstance &appManagers) : m_appManagers(appManagers) {}

    [[nodiscard]] QString serverAddress() override { return m_appManagers.current()->kelvaroServiceURL(); }
    [[nodiscard]] QDateTime now() override { return clockNowOnDevice(); }

private:
    AppManagerInstance &m_appManagers;
};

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

/**
 * Drops the file selector a QQmlApplicationEngine makes on its first load (not when it is made), before
 * that load looks its first address up. The app has no files chosen by platform, locale or style ("+name"
 * folders), so the selector would only look each file's address up in the resource tree once per selector
 * (five folders and the file, each a walk of every registered tree) for nothing. The engine marks the
 * application right after it made the selector; that mark is where it goes. Lives across one load.
 */
class FileSelectorDropper final : public QObject {
public:
    explicit FileSelectorDropper(QQmlEngine &engine) : m_engine(engine)
    {
        dropInterceptors();
        // A later engine of the same process (tests, benchmarks) finds the mark set already, and setting a
        // property to the value it holds sends no event: cleared, the engine's mark is a change again.
        QCoreApplication::instance()->setProperty(usingEngineMark, QVariant());
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FileSelectorDropper() override { QCoreApplication::instance()->removeEventFilter(this); }
    FileSelectorDropper(const FileSelectorDropper &) = delete;
    FileSelectorDropper &operator=(const FileSelectorDropper &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == usingEngineMark)
            dropInterceptors();
        return false;
    }

private:
    static constexpr const char *usingEngineMark = "__qml_using_qqmlapplicationengine";

    void dropInterceptors()
    {
        for (QQmlAbstractUrlInterceptor *interceptor : m_engine.urlInterceptors())
            m_engine.removeUrlInterceptor(interceptor);
    }

    QQmlEngine &m_engine;
};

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

// Where the store's web links point, and the training app's identifier there: the one link of the
// training page that leaves the app.
constexpr auto trainingAppStoreHost = u"apps.apple.com";
constexpr auto trainingAppStoreId = u"id1455186320";

/** The training page over the session: the server, its pod, the analytics and the system's opener. */
class GraphTrainingEnvironment final : public TrainingEnvironment {
public:
    GraphTrainingEnvironment(
        Registry &registry, std::shared_ptr<ProductAnalyticsClient> analytics, UrlOpener &opener, bool webContent)
        : m_registry(registry), m_analytics(std::move(analytics)), m_opener(opener), m_webContent(webContent)
    {
    }

    [[nodiscard]] QString serverURL() override
    {
        const auto manager = m_registry.resolve<KVAppManager>();
        return manager ? manager->kelvaroServiceURL() : QString();
    }
    void track(const QString &name, const QVariantMap &parameters) override
    {
        if (!m_analytics)
            return;
        AnalyticsProperties properties;
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            properties.emplace(it.key(), it.value().toString());
        m_analytics->track(name, properties);
    }
    [[nodiscard]] std::optional<QString> clientPod() override
    {
        const auto auth = m_registry.resolve<KVAuthorization>();
        return auth ? auth->clientPod() : std::nullopt;
    }
    void logTrainingViewed() override
    {
        if (const auto logger = m_registry.resolve<AnalyticsEventLogger>())
            logger->logTrainingViewed();
    }
    void openExternally(const QUrl &url) override
    {
        m_opener.open(url, [](bool) {});
    }
    [[nodiscard]] QObject *makeProfile(QObject *owner, std::function<std::optional<QString>()> clientPod) override
    {
        // Without a browser (offscreen runs) the page has nothing to load with.
        if (!m_webContent)
            return nullptr;
        return makeServerPageProfile(QUrl(serverURL()), QByteArrayLiteral("Client-Pod"), std::move(clientPod), owner);
    }

private:
    Registry &m_registry;
    std::shared_ptr<ProductAnalyticsClient> m_analytics;
    UrlOpener &m_opener;
    bool m_webContent;
};

/** The training module: its one page, made anew each time the module opens. */
class TrainingModuleCoordinator final : public ModuleCoordinator {
public:
    TrainingModuleCoordinator(std::shared_ptr<TrainingEnvironment> environment, bool webContent)
        : m_environment(std::move(environment)), m_webContent(webContent)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        TrainingViewController::Options options;
        options.appStoreHost = QString::fromUtf16(trainingAppStoreHost);
        options.trainingAppStoreId = QString::fromUtf16(trainingAppStoreId);
        options.webContentEnabled = m_webContent;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/UICore/qml/TrainingPage.qml"_s,
            new TrainingViewController(m_environment, std::move(options)), u"controller"_s);
    }

private:
    std::shared_ptr<TrainingEnvironment> m_environment;
    bool m_webContent;
};

// The feature modules, one per line: each registers its services and its coordinators.
constexpr void (*featureModules[])(ModuleContext &) = {
    registerMyScheduleModule,
    registerOlderScheduleModule,
    registerTradesModule,
    registerApprovalsModule,
    registerApprovalDetailsModule,
    registerOlderApprovalsModule,
    registerSettingsModule,
    registerProfileModule,
    registerRosterModule,
    registerOlderRosterModule,
    registerMessagesModule,
    registerContactsModule,
    registerTimeOffModule,
    registerAvailabilityModule,
    registerLibraryModule,
    registerPayModule,
    registerTaskListsModule,
    registerReportsModule,
    registerStoreLogsModule,
    registerToDosModule,
    registerEventsModule,
    registerAutoPickupModule,
};

// Several variants of the linked app are installed: the user picks one in a sheet, or cancels.
KVSSOHelper::VariantChooser linkedAppChooser(AlertPresenter &alerts)
{
    return [&alerts](const QString &title, const QStringList &actions,
               const std::function<void(std::optional<int>)> &answer) {
        Alert sheet;
        sheet.title = title;
        sheet.accessibilityIdentifier = u"linkedAppChooser"_s;
        for (int i = 0; i < actions.size(); ++i)
            sheet.buttons.push_back(AlertButton{actions[i], AlertButton::Style::defaultStyle, [answer, i] {
                                                    if (answer)
                                                        answer(i);
                                                }});
        sheet.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, [answer] {
                                                if (answer)
                                                    answer(std::nullopt);
                                            }});
        alerts.present(std::move(sheet));
    };
}

} // namespace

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
    // What the app keeps is the user's alone: what an older version made with looser modes is closed to other
    // users before anything is read from it (a few system calls for each file the app keeps).
    const QStringList stateFolders = StateFolders::appFolders();
    for (const QString &folder : stateFolders)
        StateFolders::tighten(folder);

    QCoreApplication::installTranslator(&d->strings);
    // Pictures Qt Quick loads from the server are held to the kit's one limit, as the kit's own are.
    holdQtReadersToPictureLimit();
    // The theme's typeface, from the distribution's package, for every text including the defaults. Its files
    // are registered by the kit's first font lookup (the login form's, made once the splash is drawn) or at the
    // latest once the first frame is swapped: registering starts fontconfig, and nothing before that frame draws
    // text.
    if (const auto regular = FontFaces::fontBeforeRegistration(u"OpenSans-Regular"_s, 14))
        QGuiApplication::setFont(*regular);
    d->whenFirstFrameShown([] { FontFaces::ensureRegistered(); });
    d->keychainBackend = makeKeychainBackend(d->options);
    d->keychain = std::make_shared<KeychainGateway>(d->keychainBackend);
    d->sharedData = makeSharedData(d->options, d->keychain);
    d->networkEnvironment = {&d->network, d->sharedData, &d->reachability, d->nonFatalReports};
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

    // The app delegate, the registry and the offered shifts' presenter only keep what they are given until
    // launch or a first look-up: made before the shell, its services hold them as they are.
    KVAppDelegate::Services app;
    app.notifications = &d->center;
    app.standardDefaults = &d->standard;
    app.idle = &d->idle;
    app.environment = makeDelegateEnvironment(p);
    d->appDelegate = std::make_unique<KVAppDelegate>(std::move(app));
    d->registry = std::make_unique<Registry>([p](Registry &registry) {
        // The session's objects exist once launch has run; the registry is filled at its first use.
        AppServices &services = p->services;
        services.authCache = p->session;
        services.authorization = p->authorization;
        services.olderRoads = p->olderRoads;
        services.webClients = p->webClients.get();
        services.dataCache = p->dataCache.get();
        services.dataManager = p->dataManager.get();
        services.screenAlerts = p->screenAlerts.get();
        registerAllServices(registry, services);
        // The one picture cache of people's photos, beside the app's other caches.
        registry.registerService<PhotoCache>(Registry::Scope::application, [p](Resolver &r) {
            return std::make_shared<PhotoCache>(p->networkEnvironment,
                QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/Photos"_s,
                r.resolve<AuthorizationProtocol>());
        });
    });

    d->offersPresenter = makeOfferedShiftsPresenter(*d->registry, &d->center, &d->alerts, d->navigator);

    // The shell's outside clients, prompts and desktop notifications, reached by the launch, login and logout.
    ShellServices::Dependencies shell;
    shell.notifications = &d->center;
    shell.standardDefaults = &d->standard;
    shell.network = d->networkEnvironment;
    shell.analytics = d->analytics;
    shell.environment = std::make_shared<AppShellServicesEnvironment>(AppShellServicesEnvironment::Objects{d->session,
        d->authorization, *d->appDelegate, *d->updatePrompt, *d->offersPresenter, d->options.startUpPrompts});
    d->shell = std::make_unique<ShellServices>(std::move(shell));
    d->nonFatalReports->attach(&d->shell->crashReporting());
    makeDeviceLinks();

    d->userManager = std::make_shared<KVUserManager>(
        std::make_shared<AppUserManagerEnvironment>(AppUserManagerEnvironment::Objects{d->keychain, d->standard,
            d->networkEnvironment, d->session, d->authorization, d->dataManager, d->dataCache, d->appDelegate,
            d->registry, *d->shell, *d->deviceLinks}),
        d->standard, d->center);

    d->uiApplication.setApplicationIdleDelegate(&d->idle);
    d->uiApplication.install();

    AppServices &services = d->services;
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
    ModuleContext modules{d->coordinators, *d->registry, d->services};
    modules.idiom = d->options.idiom;
    modules.webContent = d->options.webContent;
    modules.reloadWidgetTimelines = [delegate = QPointer<KVAppDelegate>(d->appDelegate.get())] {
        if (delegate)
            delegate->reloadWidgetTimelines();
    };
    modules.selectModule = [p](AppModule module) {
        if (p->sideMenu)
            p->sideMenu->selectModule(int(appModuleRawValue(module)));
    };
    modules.localNotifications = [p] { return &p->deviceLinks->localNotifications(); };
    modules.calendarSync = &d->deviceLinks->calendarSync();
    modules.messaging = &d->shell->engagement();
    modules.sheets = &d->navigator;
    for (const auto registerModule : featureModules)
        registerModule(modules);
    {
        auto training = std::make_shared<GraphTrainingEnvironment>(
            *d->registry, d->analytics, d->urlOpener, d->options.webContent);
        d->coordinators.registerCoordinator(
            AppModule::training,
            [training, webContent = d->options.webContent] {
                return std::make_shared<TrainingModuleCoordinator>(training, webContent);
            },
            CoordinatorFactory::Opens::always);
    }

    if (d->options.startUpPrompts) {
        d->ratingsPresenter = std::make_unique<ShiftRatingsPresenter>(
            makeRatingsEnvironment(p), &d->alerts, &d->navigator, d->spinner.get());
        d->ratingsPresenter->connectTo(d->shell->shiftRatings());
    }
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
        d->session, d->authorization, d->sharedData, d->reachability, *d->appManagers, *d->dataCache, d->alerts);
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
    d->nonFatalReports->attach(nullptr);
    if (d->authorizationEnvironment)
        d->authorizationEnvironment->close();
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

void AppGraph::afterLaunch(QQmlApplicationEngine &engine, std::function<void(bool)> ready)
{
    Private *p = d.get();
    // The session is made only now: the first-launch wipe has run, so it restores nothing stale.
    const auto authService = std::make_shared<AuthCacheService>(d->networkEnvironment);
    d->session = std::make_shared<AuthCacheLayer>(authService, d->keychain, d->networkEnvironment, d->sharedData);
    authService->setPerformanceTraces(
        std::make_shared<PerformanceTraceService>(std::make_shared<SessionTraceSession>(d->session), d->performance,
            d->options.measuredServer.value_or(ServerAddress::productionAddress())));
    AuthCacheLayer::setShared(d->session);

    d->authorizationEnvironment = std::make_shared<AppAuthorizationEnvironment>(
        d->userManager, *d->deviceLinks, d->analytics, *d->errorAlerts, d->webClients);
    d->authorization = KVAuthorization::create(d->session, d->authorizationEnvironment, &d->center);
    KVAuthorization::setSharedInstance(d->authorization);

    d->olderRoads.network = d->networkEnvironment.manager;
    d->olderRoads.authorization = d->authorization;
    d->olderRoads.serverURL = [data = d->sharedData] { return data->baseURLString(); };
    d->olderRoads.appEdition = d->appManagers->current()->kvAppID();
    if (const auto &timeout = d->options.olderRoadTimeout)
        d->olderRoads.settings.timeout = *timeout;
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
    login.environment = makeLoginEnvironment(this);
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
    // Read at each read, so that a store switch or a lost network shows in the next one.
    KVEnvironment::setDefaults(&engine,
        {[p] { return p->authorization ? p->authorization->clientTimeZoneName() : QString(); },
            [p] { return p->reachability.isReachable(); }});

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
    // The app ships no QML translations beside its window's file (its strings are the translator's the graph
    // installs), so the engine need not look for the locale's dozen names of them in the resource tree.
    engine.setUiLanguage(QString());
    {
        const FileSelectorDropper noFileSelector(engine);
        engine.load(appWindow());
    }
    const bool loaded = !engine.rootObjects().isEmpty();
    // After the frame is swapped and back on the main thread; a window that never came runs them now, and
    // a window that never draws (started hidden, say) after a while, so the network monitor always starts.
    auto *window = loaded ? qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()) : nullptr;
    if (d->lifecycle && window)
        d->lifecycle->watch(window);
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
    flows.environment = makeFlowsEnvironment(p);
    flows.standardDefaults = &d->standard;
    flows.helpCenterUrl = helpCenterUrl(d->standard);
    flows.links = d->links.get();
    flows.isPad = d->options.idiom == UserInterfaceIdiom::pad;
    flows.stores = makeStoreChooserEnvironment(p);
    flows.hostPresets = {ServerAddress::productionAddress(), u"http://127.0.0.1:8080"_s};
    flows.webContent = d->options.webContent;
    flows.spinner = d->spinner.get();
    // The same chooser as at sign-in, with its Cancel: the title's store arrow opens it over the shell.
    d->storeChooser = std::make_unique<StoreChooserPresenter>(
        LoginFlows::page(u"StoreSelectPage.qml"_s), [flows](StoreChooserPresenter::Completion completion) -> QObject * {
            return LoginFlows::makeStoreChooser(flows, false, std::move(completion));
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

void AppGraph::makeShellEnvironment()
{
    Private *p = d.get();
    d->shellEnvironment = std::make_unique<AppShellEnvironment>(makeShellSession(p));
    d->shellEnvironment->setCoordinatorFactory(&d->coordinators);
    d->shellEnvironment->setDeepLinkingManager(std::make_shared<const DeepLinkingManager>(
        std::make_shared<AppDeepLinkingEnvironment>(d->session, d->authorization)));
    d->shellEnvironment->setSegueHandler(ShellSegue::logout, [p] { p->login->logoutSegueAction(); });
    d->shellEnvironment->setSegueHandler(ShellSegue::ssoLogout, [p] { p->login->ssoLogoutSegueAction(); });
    // The menu entries that hand off to a web page or another app; the opener lives as long as the graph.
    d->shellEnvironment->setHandOffs(std::make_shared<KVSSOHelper>(d->authorization,
        std::shared_ptr<UrlOpener>(std::shared_ptr<void>(), &d->urlOpener), linkedAppChooser(d->alerts)));
    d->shellEnvironment->setAnalyticsEvents([p] { return p->registry->resolve<AnalyticsEventLogger>(); });
    // The side menu's own start of the calendar sync, as a schedule load would.
    d->shellEnvironment->setCalendarSyncStarter([p] {
        if (p->deviceLinks)
            p->deviceLinks->calendarSync().startSync(int(CalendarSyncType::scheduleLoaded));
    });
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
    d->revealContainer->setSpinnerPresenter(d->spinner.get());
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
    d->lifecycle = std::make_unique<DesktopLifecycle>(*d->appDelegate);
    d->lifecycle->setApplicationState(QGuiApplication::applicationState());
    connect(app, &QGuiApplication::applicationStateChanged, this,
        [p](Qt::ApplicationState state) { p->lifecycle->setApplicationState(state); });
    // The session bus starts a thread of its own: the login screen's first frame does not wait for it.
    d->whenFirstFrameShown([p] {
        p->screenLock = std::make_unique<ScreenLockWatch>(
            p->options.sessionBus ? p->options.sessionBus : std::function(&QDBusConnection::sessionBus));
        QObject::connect(p->screenLock.get(), &ScreenLockWatch::lockedChanged, p->lifecycle.get(),
            [p](bool locked) { p->lifecycle->setScreenLocked(locked); });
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
