#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/apptype.h"
#include "services/kvwebservice.h"

#include <exception>
#include <functional>
#include <memory>

namespace kv {

class AuthCacheLayer;
class DefaultsStore;
class DeviceLinks;
class KVDataManager;
class KeychainBackend;
class NotificationCenter;
class AppManagerInstance;
class KVAuthorization;
class KVDataCache;
class KVWebClientHost;
class KeychainGateway;
class KVUserManager;
class ProductAnalyticsClient;
class ScreenAlertPresenter;
class SpinnerPresenter;
class UpdatePromptController;
class UpdateRequiredManager;

/** The app-wide objects built once in main that the registry hands out. Pointers must outlive the registry. */
struct AppServices {
    std::shared_ptr<KVUserManager> userManager;
    AppManagerInstance *appManager = nullptr;
    /** The process's session layer; none before the session exists. */
    std::shared_ptr<AuthCacheLayer> authCache;
    std::shared_ptr<KeychainGateway> keychain;
    /** The one network manager, shared request data and network path; services and layers are built with it. */
    NetworkEnvironment network;
    /** The running app's edition. */
    AppType edition = AppType::main;
    std::shared_ptr<ProductAnalyticsClient> analytics;
    /** The session facade; none before the session exists. */
    std::shared_ptr<KVAuthorization> authorization;
    /** What the older URL-session services are made from; empty before the session exists. */
    KVWebServiceContext olderRoads;
    /** The older session-manager services' shared clients; none before the session exists. */
    KVWebClientHost *webClients = nullptr;
    /** The older screens' module data cache; none before the session exists. */
    KVDataCache *dataCache = nullptr;
    /** The data manager of the older screens; none before the session exists. */
    KVDataManager *dataManager = nullptr;
    /** The keychain's store, for the calendar sync's remembered events. */
    std::shared_ptr<KeychainBackend> keychainBackend;
    /** The calendar, thermometers, shift reminders and watch; none in graphs without them. */
    DeviceLinks *deviceLinks = nullptr;
    DefaultsStore *standardDefaults = nullptr;
    NotificationCenter *notifications = nullptr;
    /** Shows an error in the app's alert. */
    std::function<void(std::exception_ptr)> showError;
    bool isPad = false;
    /** The busy indicator of the screens, the app-update check and its prompt; owned by the graph. */
    SpinnerPresenter *spinner = nullptr;
    /** The alerts shown on a single screen; none before the window exists. */
    ScreenAlertPresenter *screenAlerts = nullptr;
    std::shared_ptr<UpdateRequiredManager> updateRequired;
    UpdatePromptController *updatePrompt = nullptr;
};

} // namespace kv
