#pragma once

// The graph's own state, shared by the graph and the environments it hands the parts it makes.
#include "main/appgraph.h"
#include "login/kvauthorizationsession.h"
#include "login/authenticationviewcontroller.h"
#include "login/loginflows.h"
#include "login/web/externallinkopener.h"
#include "offers/offeredshiftspresenter.h"
#include "offers/ratings/shiftratingspresenter.h"
#include "authorization/urlopener.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/analytics/crashnonfatalreporter.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/selectstore/storechooserpresenter.h"
#include "shell/environment/appshellenvironment.h"
#include "shell/launch/desktoplifecycle.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/kvuiapplication.h"
#include "shell/launch/kvuiapplicationidle.h"
#include "shell/launch/screenlockwatch.h"
#include "shell/launch/shellservices.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/registry.h"
#include "shell/strings/appstringtable.h"
#include "shell/style/kvglobalproperties.h"
#include "shell/user/kvusermanager.h"
#include "usernotifications/desktopnotifier.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/launchpopups/datacachepopupenvironment.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/update/updatepromptcontroller.h"
#include "uicore/update/updaterequiredmanager.h"
#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "offline/logbookfollowupcache.h"
#include "services/kvwebclienthost.h"
#include "services/kvwebservice.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/jsonlinesanalyticsclient.h"
#include "mobilecore/util/jsonlinesperformancemonitor.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/userdefaults.h"
#include "reachability/reachabilitybridge.h"
#include "reachability/manualpathsource.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QTimer>

namespace kv {

class AppAuthorizationEnvironment;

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
    /** Bodies that did not decode, for the crash-report client once the shell has made it. */
    std::shared_ptr<CrashNonFatalReporter> nonFatalReports = std::make_shared<CrashNonFatalReporter>();
    std::exception_ptr keychainError;
    std::shared_ptr<AuthCacheLayer> session;
    std::shared_ptr<KVAuthorization> authorization;
    // Closed first when the graph goes: the facade may outlive it.
    std::shared_ptr<AppAuthorizationEnvironment> authorizationEnvironment;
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
    // The performance client: the two login calls' metrics, against the production server only.
    std::shared_ptr<JsonLinesPerformanceMonitor> performance = std::make_shared<JsonLinesPerformanceMonitor>();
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
    // What the desktop reports (focus, the window shown, the screen lock) as the delegate's lifecycle.
    std::unique_ptr<DesktopLifecycle> lifecycle;
    std::unique_ptr<ScreenLockWatch> screenLock;
    KVUIApplication uiApplication;
    // What the registry hands out; the session's objects join once launch has run.
    AppServices services;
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

} // namespace kv
