#pragma once

#include "shell/user/usermanagerenvironment.h"

#include <memory>

namespace kv {

class AuthCacheLayer;
class DefaultsStore;
class DeviceLinks;
class KVAppDelegate;
class KVAuthorization;
class KVDataCache;
class KVDataManager;
class KeychainGatewayProtocol;
class Registry;
class ShellServices;
struct NetworkEnvironment;

/**
 * The logout over the graph's objects. The session, its facade, the older data and the app delegate are
 * made after the user manager, so their places are read when a step runs; a step whose object does not
 * exist yet does nothing. The store's auto pick-ups and the remote notifications are not kept in this
 * build: those steps do nothing.
 */
class AppUserManagerEnvironment final : public UserManagerEnvironment {
public:
    /** What the graph owns for the app's life; the pointers are the places of the objects made later. */
    struct Objects {
        std::shared_ptr<KeychainGatewayProtocol> keychain;
        DefaultsStore *standardDefaults = nullptr;
        const NetworkEnvironment *network = nullptr;
        const std::shared_ptr<AuthCacheLayer> *session = nullptr;
        const std::shared_ptr<KVAuthorization> *authorization = nullptr;
        const std::unique_ptr<KVDataManager> *dataManager = nullptr;
        const std::unique_ptr<KVDataCache> *dataCache = nullptr;
        const std::unique_ptr<KVAppDelegate> *appDelegate = nullptr;
        /** The screens' registry, which holds the photo cache. */
        const std::unique_ptr<Registry> *registry = nullptr;
        ShellServices *shell = nullptr;
        DeviceLinks *deviceLinks = nullptr;
    };

    explicit AppUserManagerEnvironment(Objects objects);

    [[nodiscard]] std::shared_ptr<KVUserSettings> makeUserSettings() override;
    [[nodiscard]] QCoro::Task<void> serverLogout() override;
    [[nodiscard]] bool hasInactivityLogoutPermission() override;
    void deleteAllCookies() override;
    void unloadAutoPickups() override {}
    void removeShiftLocationReminders() override;
    void unregisterForRemoteNotifications() override {}
    void purgeOfflineRequestCache() override;
    [[nodiscard]] QCoro::Task<void> forgetCalendar() override;
    void purgeAllCachedData() override;
    void resetShiftRatingsAutoCheck() override;
    [[nodiscard]] QCoro::Task<void> purgeAuthData() override;
    void stopMessagingSDK() override;
    void resetAnalytics() override;
    void reloadWidgetTimelines() override;

private:
    [[nodiscard]] KVAppDelegate *appDelegate() const;
    [[nodiscard]] static QCoro::Task<void> purgeSession(std::shared_ptr<KVAuthorization> facade);

    Objects m_objects;
};

} // namespace kv
