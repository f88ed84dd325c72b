#pragma once

#include "models/userprofiledto.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>

namespace kv {

class KVUserSettings;

/**
 * What a logout reaches in the app: the server sign-out, the session and the caches it empties, and the
 * clients it resets. A step the app does not have does nothing.
 */
class UserManagerEnvironment {
public:
    virtual ~UserManagerEnvironment();

    /** A fresh settings object for the signed-in user. */
    [[nodiscard]] virtual std::shared_ptr<KVUserSettings> makeUserSettings() = 0;
    /** The logout has begun: the session's tokens are never renewed again, whatever the server answers now. */
    virtual void endSession() = 0;
    /** Tells the server that the user signs out; sends nothing without a session token. A failure is logged. */
    [[nodiscard]] virtual QCoro::Task<void> serverLogout() = 0;
    /** Employee permission 181: no credentials kept, identity-provider cookies dropped. */
    [[nodiscard]] virtual bool hasInactivityLogoutPermission() = 0;
    virtual void deleteAllCookies() = 0;
    virtual void unloadAutoPickups() = 0;
    /** Forgets the tracked shift, its pending reminders and the store region. */
    virtual void removeShiftLocationReminders() = 0;
    virtual void unregisterForRemoteNotifications() = 0;
    virtual void purgeOfflineRequestCache() = 0;
    /**
     * Removes what the calendar sync keeps of the user: the calendar file of their shifts, the maps of its
     * events and the sync's keychain item. A failure is logged.
     */
    [[nodiscard]] virtual QCoro::Task<void> forgetCalendar() = 0;
    virtual void purgeAllCachedData() = 0;
    virtual void resetShiftRatingsAutoCheck() = 0;
    /** Empties the session (tokens, records, caches). A failure is logged. */
    [[nodiscard]] virtual QCoro::Task<void> purgeAuthData() = 0;
    virtual void stopMessagingSDK() = 0;
    virtual void resetAnalytics() = 0;
    virtual void reloadWidgetTimelines() = 0;
    /** The user's profile the data cache holds; none before it was loaded. */
    [[nodiscard]] virtual std::optional<older::UserProfileDTO> cachedUserProfile() = 0;
};

} // namespace kv
