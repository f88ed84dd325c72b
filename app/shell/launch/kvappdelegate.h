#pragma once

#include "shell/launch/baseapplication.h"
#include "shell/launch/launchoptions.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AppDelegateEnvironment;
class DefaultsStore;
class KVUIApplicationIdle;
class NotificationCenter;

/**
 * The application delegate: runs the launch sequence in its fixed order, follows the application's
 * lifecycle (inactivity time-out across background and foreground, the became-active notice,
 * termination), keeps the deep link a launch carried until the side menu has loaded, and is the
 * app-wide entry to the messaging, analytics and widget switches the login screens and the user
 * manager use. Facilities this platform or this build lacks answer with empty steps.
 */
class KVAppDelegate final : public BaseApplication {
    Q_OBJECT

public:
    using Completion = std::function<void()>;

    struct Services {
        NotificationCenter *notifications = nullptr;
        /** The standard defaults ("wasLaunchedBefore", "baseURL", the consent flag). */
        DefaultsStore *standardDefaults = nullptr;
        /** The session's inactivity timer; may be null. */
        KVUIApplicationIdle *idle = nullptr;
        /** The stored data, the other facilities' steps and the login's and logout's switches. */
        std::shared_ptr<AppDelegateEnvironment> environment;
    };

    /** Where the application stands; pushes and links post a deep link only when it is not active. */
    enum class ApplicationState { active, inactive, background };

    /** The user-activity type by which the time-off intent opens the app. */
    static QString openPTORequest() { return QStringLiteral("Open_PTO_Request"); }
    /** The pending-link payload that stands for that user activity. */
    static QVariantMap requestPTOUserActivity();

    explicit KVAppDelegate(Services services, QObject *parent = nullptr);
    ~KVAppDelegate() override;

    /**
     * The launch sequence. The fresh-install guard's keychain wipe finishes before the later steps run,
     * so nothing reads a session left by an earlier installation. Without the wipe it runs to its end
     * within the call.
     */
    [[nodiscard]] QCoro::Task<void> applicationDidFinishLaunching(LaunchOptions options);
    /** The same; `launched` runs on the main thread after the last step. */
    void applicationDidFinishLaunching(const LaunchOptions &options, Completion launched);

    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    /** The side menu has loaded: a deep link kept from launch is delivered now. */
    void deepLinkingModuleNavigatorDidLoad();
    [[nodiscard]] bool shouldCheckForDeepLinkingNotificationWhenAppRestoreFromTerminatedState() const
    {
        return m_pendingDeepLink;
    }
    [[nodiscard]] const std::optional<QVariantMap> &remoteNotificationInfo() const { return m_remoteNotificationInfo; }
    [[nodiscard]] const std::optional<QDateTime> &backgroundIdleDate() const { return m_backgroundIdleDate; }

    [[nodiscard]] ApplicationState applicationState() const { return m_state; }

    /** A received push: acts on a silent push, then posts the deep link unless the app is active. */
    void handleBackgroundNotification(const QVariantMap &payload);
    /** A `kelvaro://` link: posts the widget's payload unless the app is active. Always true. */
    bool openURL(const QUrl &url);
    /** The time-off intent's activity; true when it was taken. */
    bool continueUserActivity(const QString &activityType);
    /**
     * A tapped notification that no actionable handler took: posts its payload as a deep link, shows how long
     * until (or since) the reminded shift starts when one is tracked, and plans the shift reminder again.
     */
    void didReceiveNotificationResponse(const QVariantMap &userInfo);

    void migratePasswordToTouchIdIfNeeded();

    void setupUserForAnalytics();
    void setupInAppMessageForMessagingSDK();
    void startMessagingSDK();
    void setupPushPreferencesForMessagingSDK();
    void stopMessagingSDK();
    void resetAnalytics();
    void reloadWidgetTimelines();
    void sendWatchMessage(const QVariantMap &message);

private:
    void continueLaunch(const LaunchOptions &options);
    [[nodiscard]] QDateTime now() const;

    Services m_services;
    void postDeepLink(const QVariantMap &payload);

    ApplicationState m_state = ApplicationState::inactive;
    bool m_pendingDeepLink = false;
    std::optional<QVariantMap> m_remoteNotificationInfo;
    std::optional<QDateTime> m_backgroundIdleDate;
    QMetaObject::Connection m_menuLoadedConnection;
};

} // namespace kv
