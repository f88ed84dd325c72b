// The environments the graph hands the parts it makes: each reads the graph's state, which outlives it.
#include "main/appgraph.h"
#include "main/appgraphprivate.h"
#include "main/wiring/appdevicelinksenvironment.h"
#include "main/wiring/graphpopupappenvironment.h"
#include "main/wiring/appusermanagerenvironment.h"
#include "login/authenticationenvironment.h"
#include "login/forgot/authenticationforgotservice.h"
#include "login/loginflowsenvironment.h"
#include "login/storeselect/storechooserenvironment.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/zantoofferservice.h"
#include "offers/ratings/shiftratingsenvironment.h"
#include "services/kvauthservice.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/environment/appshellsession.h"
#include "shell/launch/appdelegateenvironment.h"
#include "shell/launch/appnotifications.h"
#include "shell/deeplinking/modulefrontdeeplinks.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/style/globalappearance.h"
#include "shell/user/kvusersettings.h"
#include "shiftlocation/shiftlocationmanager.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/popups/popuploader.h"
#include "datacache/kvqtldatacache.h"
#include "main/wiring/appdatacacheenvironment.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/async/completion.h"
#include "reachability/systempathsource.h"
#include "uicomponents/alerts/alert.h"
#include "foundation/clock.h"

#include <QCoro/QCoroTask>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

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
    bool handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload) override
    {
        return p->shell->handleBackgroundNotificationForMessagingSDK(payload);
    }
    void donateUpcomingShift() override {}
    // The app's one alert layer sits above every screen and sheet, as the reminder's alert must.
    bool presentTrackedShiftAlert() override
    {
        ShiftLocationManager &reminder = p->deviceLinks->shiftLocation();
        if (!reminder.trackedShift())
            return false;
        if (const std::optional<ShiftAlert> alert = reminder.getAlertForTrackedShift())
            p->alerts.present(ErrorAlerts::alertWithText(alert->title, alert->message));
        return true;
    }
    void updateShiftToLatest() override { p->deviceLinks->shiftLocation().updateShiftToLatest(); }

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
        return p->registry->resolve<AuthorizationProtocol>();
    }
    [[nodiscard]] bool isReachable() override { return p->appManagers->current()->isReachable(); }
    [[nodiscard]] KVWebClientHost *webClients() override { return p->webClients.get(); }

private:
    // The graph outlives the presenter it makes.
    Private *p;
};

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

// The store chooser over the signed-in session: its stores, the remembered default, the console hand-off
// with the remembered credentials, and the app's alerts, links and analytics.
class AppGraph::SessionStoreChooser final : public StoreChooserEnvironment {
public:
    explicit SessionStoreChooser(Private *graph) : p(graph) {}

    [[nodiscard]] std::map<QString, StoreId> additionalClients() const override
    {
        return p->authorization->additinalClientsIds().value_or(std::map<QString, StoreId>());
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
    void logScreenView(const QString &category) override
    {
        p->analytics->track(u"view_item"_s, {{u"item_category"_s, category}});
    }
    // The chooser's own events go through the event catalogue, which hands them to the registered logger.
    void logSelectStoreViewed(const QString &storeName) override { catalogue()->logSelectStoreViewed(storeName); }
    void logSelectStoreDoneButtonClicked(const QString &storeName) override
    {
        catalogue()->logSelectStoreDoneButtonClicked(storeName);
    }
    void logSelectStoreCancelButtonClicked(const QString &storeName) override
    {
        catalogue()->logSelectStoreCancelButtonClicked(storeName);
    }

private:
    [[nodiscard]] std::shared_ptr<AnalyticsEventLogger> catalogue() const
    {
        return p->registry->resolve<AnalyticsEventLogger>();
    }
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
    [[nodiscard]] QCoro::Task<void> switchStore(StoreId clientId) override
    {
        const std::shared_ptr<KVAuthorization> authorization = p->authorization;
        std::exception_ptr error;
        try {
            auto switching = authorization->switchStore(clientId);
            co_await std::move(switching);
        } catch (...) {
            error = std::current_exception();
        }
        // The shell goes on where its screens live, as the session's completions did.
        co_await toMainThread();
        if (error) {
            const DomainError failure = KVAuthorizationSession::domainError(error);
            throw StoreSwitchError(failure.localizedDescription(), failure.userInfo().alertTitle);
        }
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
    void showShiftRatings(bool fromPush) override { p->shell->shiftRatings().showShiftRatings(fromPush); }
    void deliverModuleDeepLink(const ModuleFrontDeepLink &link) override
    {
        using Effect = ModuleFrontDeepLink::Effect;
        switch (link.effect) {
        case Effect::scheduleShiftChanged:
        case Effect::scheduleAvailablePickup:
            // The bus is looked up only for a link that has something for it.
            p->registry->resolve<MyScheduleStoreProtocol>()->send(link.effect == Effect::scheduleShiftChanged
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
            // Whatever the approvals module registered as its link handler.
            if (link.objectId)
                p->registry->resolve<ApprovalsDeepLinkHandlerProtocol>()->openCreatedTimeOffRequest(*link.objectId);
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

std::shared_ptr<AppDelegateEnvironment> AppGraph::makeDelegateEnvironment(Private *graph)
{
    return std::make_shared<DelegateEnvironment>(graph);
}

std::shared_ptr<ShiftRatingsEnvironment> AppGraph::makeRatingsEnvironment(Private *graph)
{
    return std::make_shared<RatingsEnvironment>(graph);
}

std::shared_ptr<AuthenticationEnvironment> AppGraph::makeLoginEnvironment(AppGraph *graph)
{
    return std::make_shared<LoginEnvironment>(graph);
}

std::shared_ptr<StoreChooserEnvironment> AppGraph::makeStoreChooserEnvironment(Private *graph)
{
    return std::make_shared<SessionStoreChooser>(graph);
}

std::shared_ptr<LoginFlowsEnvironment> AppGraph::makeFlowsEnvironment(Private *graph)
{
    return std::make_shared<FlowsEnvironment>(graph);
}

std::shared_ptr<AppShellSession> AppGraph::makeShellSession(Private *graph)
{
    return std::make_shared<ShellSession>(graph);
}

} // namespace kv
