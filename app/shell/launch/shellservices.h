#pragma once

#include "shell/launch/kvappdelegate.h"
#include "shell/user/kvusermanager.h"

#include "mobilecore/network/networkenvironment.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class ActionablePushNotificationHandler;
class AuthCacheLayer;
class ClientSettingsDTO;
class CrashReporting;
class DefaultsStore;
class DesktopNotifier;
class EngagementMessaging;
class KVAppRatingPromptHelper;
class KVShiftRatingsHelper;
class NotificationCenter;
class ProductAnalyticsClient;
class ProductAnalyticsStartup;
class PushNotifications;
class ShellServicesEnvironment;
struct OutsideServicesSettings;

/**
 * The app shell's own services the launch, the login and the logout reach through the app delegate and
 * the user manager: crash reporting, engagement messaging, product-analytics start-up, the rating prompts
 * and the desktop notifications with the offer buttons. Made once by the app's graph.
 */
class ShellServices {
public:
    struct Dependencies {
        NotificationCenter *notifications = nullptr;
        DefaultsStore *standardDefaults = nullptr;
        NetworkEnvironment network;
        std::shared_ptr<ProductAnalyticsClient> analytics;
        /** The session and the app as the services ask them (required). */
        std::shared_ptr<ShellServicesEnvironment> environment;
        /** Where the outside clients keep their records; the app's data folder when empty. */
        QString dataFolder;
        /** The build's settings file; the app's own copy or the built-in one when empty. */
        QString settingsPath;
        /** The bus the desktop notifications go over, asked for when the first one is shown. */
        std::function<QDBusConnection()> bus = &QDBusConnection::sessionBus;
    };

    explicit ShellServices(Dependencies dependencies);
    ~ShellServices();
    ShellServices(const ShellServices &) = delete;
    ShellServices &operator=(const ShellServices &) = delete;

    // The launch steps and the login's and logout's switches the app delegate runs.
    void initCrashReporting();
    void initAnalytics();
    void initMessagingSDK();
    void registerPushNotificationCategories();
    void incrementRatingPromptOpenCount();
    void resetShiftRatingsAutoCheck();
    void setupUserForAnalytics();
    void setupInAppMessageForMessagingSDK();
    void startMessagingSDK();
    void setupPushPreferencesForMessagingSDK();
    void stopMessagingSDK();
    void resetAnalytics();
    /** A received push as a desktop notification with its buttons (the messaging client's own only while its push switch is on). */
    void presentNotification(const QVariantMap &payload);
    /** A received push offered to the engagement messaging client; true when it took it. */
    bool handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload);

    [[nodiscard]] CrashReporting &crashReporting() { return *m_crashReporting; }
    [[nodiscard]] EngagementMessaging &engagement() { return *m_engagement; }
    [[nodiscard]] ProductAnalyticsStartup &productAnalytics() { return *m_productAnalytics; }
    [[nodiscard]] KVShiftRatingsHelper &shiftRatings() { return *m_shiftRatings; }
    [[nodiscard]] KVAppRatingPromptHelper &ratingPrompt() { return *m_ratingPrompt; }
    [[nodiscard]] DesktopNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] PushNotifications &pushes() { return *m_pushes; }

private:
    [[nodiscard]] const OutsideServicesSettings &settings();

    Dependencies m_deps;
    std::unique_ptr<OutsideServicesSettings> m_settings;
    std::unique_ptr<CrashReporting> m_crashReporting;
    std::unique_ptr<EngagementMessaging> m_engagement;
    std::unique_ptr<ProductAnalyticsStartup> m_productAnalytics;
    std::unique_ptr<KVShiftRatingsHelper> m_shiftRatings;
    std::unique_ptr<KVAppRatingPromptHelper> m_ratingPrompt;
    std::unique_ptr<DesktopNotifier> m_notifier;
    std::unique_ptr<ActionablePushNotificationHandler> m_actionable;
    std::unique_ptr<PushNotifications> m_pushes;
};

} // namespace kv
