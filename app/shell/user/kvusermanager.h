#pragma once

#include <QCoro/QCoroFwd>
#include <QObject>

#include <functional>
#include <memory>

namespace kv::older {
class UserProfileDTO;
} // namespace kv::older

namespace kv {

class AsyncEvent;

class DefaultsStore;
class KVUserSettings;
class NotificationCenter;
class UserManagerEnvironment;

/**
 * Owner of the signed-in user's local state: hands out the per-user settings and performs the logout
 * (the server sign-out, then a flush of everything kept for the user, then the reset of the analytics,
 * engagement and widget state). Lives on the main thread; a step still running when it is destroyed
 * goes no further.
 */
class KVUserManager final : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void()>;

    KVUserManager(std::shared_ptr<UserManagerEnvironment> environment, DefaultsStore &standardDefaults,
        NotificationCenter &notifications, QObject *parent = nullptr);
    ~KVUserManager() override;

    /** Made on first read; dropped by the flush, so the next read makes a fresh one. */
    [[nodiscard]] std::shared_ptr<KVUserSettings> userSettings();
    /** The cached profile, read anew on every call; before it was loaded, an empty one made now. */
    [[nodiscard]] older::UserProfileDTO userProfile();

    /**
     * Ends the session (nothing renews it from here on), server sign-out, then the rest of finishLogout(). The
     * server's answer does not matter.
     */
    [[nodiscard]] QCoro::Task<void> logout();
    /** finishLogout() without the server sign-out (single-sign-on users). */
    [[nodiscard]] QCoro::Task<void> ssoLogout();
    /** Ends the session, then flush, stop the messaging client, reset analytics, reload the widget. */
    [[nodiscard]] QCoro::Task<void> finishLogout();
    /** Clears everything the app keeps for the user; finishes once the session is empty too. */
    [[nodiscard]] QCoro::Task<void> flushCachedUserSettings();

    // The completion forms of the three logouts: the completion runs on the main thread when they end.
    void logoutWithCompletion(Completion completion = {});
    void ssoLogoutWithCompletion(Completion completion = {});
    void finishLogoutWithCompletion(Completion completion = {});
    /** A flush has started and not yet emptied the session. */
    [[nodiscard]] bool isFlushing() const { return m_flushes > 0; }
    /** Whether the stored login is a single-sign-on one ("IsSSOUser" as a flag or as the text "true"). */
    [[nodiscard]] bool isSSOUser() const;

Q_SIGNALS:
    /** The last running flush has emptied the session. */
    void flushFinished();

private:
    [[nodiscard]] QCoro::Task<void> finishEndedSession();

    std::shared_ptr<UserManagerEnvironment> m_env;
    DefaultsStore &m_defaults;
    std::shared_ptr<KVUserSettings> m_userSettings;
    std::unique_ptr<older::UserProfileDTO> m_userProfile;
    int m_flushes = 0;
    /** Set once the sign-out under way has ended. */
    std::shared_ptr<AsyncEvent> m_loggingOut;
};

} // namespace kv
