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
 * made after the user manager, so their slots are read when a step runs; a step whose object does not
 * exist yet does nothing. The store's auto pick-ups and the remote notifications are not kept in this
 * build: those steps do nothing.
 */
class AppUserManagerEnvironment final : public UserManagerEnvironment {
public:
    /** The graph's objects and the slots of those made later; every reference outlives this environment. */
    struct Objects {
        std::shared_ptr<KeychainGatewayProtocol> keychain;
        DefaultsStore &standardDefaults;
        const NetworkEnvironment &network;
        const std::shared_ptr<AuthCacheLayer> &session;
        const std::shared_ptr<KVAuthorization> &authorization;
        const std::unique_ptr<KVDataManager> &dataManager;
        const std::unique_ptr<KVDataCache> &dataCache;
        const std::unique_ptr<KVAppDelegate> &appDelegate;
        /** The screens' registry, which holds the photo cache. */
        const std::unique_ptr<Registry> &registry;
        ShellServices &shell;
        DeviceLinks &deviceLinks;
    };

    explicit AppUserManagerEnvironment(Objects objects);

    [[nodiscard]] std::shared_ptr<KVUserSettings> makeUserSettings() override;
    void endSession() override;
    [[nodiscard]] QCoro::Task<void> serverLogout() override;
    [[nodiscard]] bool hasInactivityLogoutPermission() override;
    void deleteAllCookies() override;
    void unloadAutoPickups() override {}
    void removeShiftLocationReminders() override;
    void unregisterForRemoteNotifications() override {}
    void purgeOfflineRequestCache() override;
    std::optional<older::UserProfileDTO> cachedUserProfile() override;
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
