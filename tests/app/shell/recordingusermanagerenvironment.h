#pragma once

#include "shell/user/kvusersettings.h"
#include "shell/user/usermanagerenvironment.h"
#include "shell/user/usersettingssession.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/util/defaultsstore.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kv::test {

/** A session that knows nobody: the settings key their entries by empty ids. */
class NoUserSettingsSession final : public UserSettingsSession {
public:
    QString userIdString() override { return {}; }
    QString clientIdString() override { return {}; }
    bool shouldShowStartUpForm() override { return false; }
    std::optional<QString> authorizationValue() override { return std::nullopt; }
};

/**
 * The logout's environment as a test sets it up: settings over the test's keychain and defaults, and every
 * step it was asked to run, by name, in `steps` (which the test may share with its other fakes).
 */
class RecordingUserManagerEnvironment final : public UserManagerEnvironment {
public:
    RecordingUserManagerEnvironment(
        std::shared_ptr<KeychainGatewayProtocol> keychain, DefaultsStore &defaults, QStringList &log)
        : steps(log), m_keychain(std::move(keychain)), m_defaults(defaults)
    {
    }

    std::shared_ptr<KVUserSettings> makeUserSettings() override
    {
        ++settingsMade;
        return std::make_shared<KVUserSettings>(m_keychain, m_defaults, std::make_shared<NoUserSettingsSession>());
    }
    void endSession() override { steps << QStringLiteral("endSession"); }
    QCoro::Task<void> serverLogout() override
    {
        steps << QStringLiteral("serverLogout");
        return serverLogoutFails ? refused() : waitFor(serverAnswered);
    }
    bool hasInactivityLogoutPermission() override { return inactivityLogoutPermission; }
    void deleteAllCookies() override { steps << QStringLiteral("cookies"); }
    void unloadAutoPickups() override { steps << QStringLiteral("autoPickups"); }
    void removeShiftLocationReminders() override { steps << QStringLiteral("shiftLocation"); }
    void unregisterForRemoteNotifications() override { steps << QStringLiteral("unregisterPush"); }
    void purgeOfflineRequestCache() override { steps << QStringLiteral("offlineRequests"); }
    std::optional<older::UserProfileDTO> cachedUserProfile() override { return profile; }
    QCoro::Task<void> forgetCalendar() override
    {
        steps << QStringLiteral("calendar");
        co_return;
    }
    void purgeAllCachedData() override { steps << QStringLiteral("dataCache"); }
    void resetShiftRatingsAutoCheck() override { steps << QStringLiteral("shiftRatings"); }
    QCoro::Task<void> purgeAuthData() override
    {
        steps << QStringLiteral("purgeAuthData");
        if (whenPurged)
            whenPurged();
        return waitFor(purged);
    }
    void stopMessagingSDK() override { steps << QStringLiteral("stopMessaging"); }
    void resetAnalytics() override { steps << QStringLiteral("resetAnalytics"); }
    void reloadWidgetTimelines() override { steps << QStringLiteral("reloadWidget"); }

    QStringList &steps;
    bool inactivityLogoutPermission = false;
    bool serverLogoutFails = false;
    /** The profile the data cache holds. */
    std::optional<older::UserProfileDTO> profile;
    int settingsMade = 0;
    /** The server's answer and the session's purge end once set; unset, they end at once. */
    std::shared_ptr<AsyncEvent> serverAnswered;
    std::shared_ptr<AsyncEvent> purged;
    /** Runs as the session is purged, for a test whose fake session must forget its token then. */
    std::function<void()> whenPurged;

private:
    static QCoro::Task<void> waitFor(std::shared_ptr<AsyncEvent> event)
    {
        if (event)
            co_await *event;
    }
    static QCoro::Task<void> refused()
    {
        throw std::runtime_error("the server refused");
        co_return;
    }

    std::shared_ptr<KeychainGatewayProtocol> m_keychain;
    DefaultsStore &m_defaults;
};

} // namespace kv::test
